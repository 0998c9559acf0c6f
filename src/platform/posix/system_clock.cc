/*
 * Reads the local time with its offset from UTC, and sleeps for fractions of a second.
 */
#include "platform/system_clock.h"

#include <time.h>

#include <cerrno>
#include <cmath>

namespace mq {

LocalTime SystemClock::Now() {
  time_t now = ::time(nullptr);
  struct tm local {};
  ::localtime_r(&now, &local);
  // tm_year counts from 1900 and tm_mon from 0; the offset turns from seconds to minutes, so
  // -12600 becomes -210.
  return {local.tm_year + 1900,
          local.tm_mon + 1,
          local.tm_mday,
          local.tm_hour,
          local.tm_min,
          local.tm_sec,
          static_cast<int>(local.tm_gmtoff / 60)};
}

void SystemClock::Sleep(double seconds) {
  // Written as a negation so that NaN returns too.
  if (!(seconds > 0)) return;
  struct timespec left {};
  double whole = std::floor(seconds);
  left.tv_sec = static_cast<time_t>(whole);
  left.tv_nsec = static_cast<long>((seconds - whole) * 1e9);
  // An interrupted sleep leaves the remaining time in left, and the next round sleeps only that.
  while (::nanosleep(&left, &left) != 0 && errno == EINTR) {
  }
}

}  // namespace mq
