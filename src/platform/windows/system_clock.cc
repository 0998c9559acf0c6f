#include "platform/system_clock.h"

#include <windows.h>

#include <optional>

namespace mq {

namespace {

long long Ticks(const SYSTEMTIME& time) {
  FILETIME file{};
  ::SystemTimeToFileTime(&time, &file);
  return static_cast<long long>(
      (static_cast<unsigned long long>(file.dwHighDateTime) << 32) |
      file.dwLowDateTime);
}

}  // namespace

LocalTime SystemClock::Now() {
  // The local time made from one reading of UTC, so that the two differ
  // by the zone's offset alone.
  SYSTEMTIME utc{};
  SYSTEMTIME local{};
  ::GetSystemTime(&utc);
  std::optional<int> offset;
  if (::SystemTimeToTzSpecificLocalTime(nullptr, &utc, &local)) {
    constexpr long long kTicksPerMinute = 60LL * 10000000LL;
    offset = static_cast<int>((Ticks(local) - Ticks(utc)) / kTicksPerMinute);
  } else {
    ::GetLocalTime(&local);
  }
  return {local.wYear,   local.wMonth,  local.wDay, local.wHour,
          local.wMinute, local.wSecond, offset};
}

void SystemClock::Sleep(double seconds) {
  // Written as a negation so that NaN returns at once too.
  if (!(seconds > 0)) return;
  ::Sleep(static_cast<DWORD>(seconds * 1000 + 0.5));
}

}  // namespace mq
