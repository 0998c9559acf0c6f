/*
 * Reads the local wall-clock time and sleeps for fractional seconds.
 */
#include "platform/system_clock.h"

#include <windows.h>

namespace mq {

LocalTime SystemClock::Now() {
  SYSTEMTIME local{};
  ::GetLocalTime(&local);
  return {local.wYear, local.wMonth,  local.wDay,
          local.wHour, local.wMinute, local.wSecond};
}

void SystemClock::Sleep(double seconds) {
  // Written as a negation so that NaN returns at once too.
  if (!(seconds > 0)) return;
  ::Sleep(static_cast<DWORD>(seconds * 1000 + 0.5));
}

}  // namespace mq
