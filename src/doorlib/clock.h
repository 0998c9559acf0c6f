// The local clock and the only way the program waits. Each platform has its
// real one (platform/); tests use testing/fake_clock.h, which has a fixed
// time and does not wait.
#pragma once

#include <optional>

namespace mq {

struct LocalTime {
  int year = 0;
  int month = 0;
  int day = 0;
  int hour = 0;
  int minute = 0;
  int second = 0;
  // How far local time is ahead of UTC then, where the system tells it.
  std::optional<int> utcOffsetMinutes;
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual LocalTime Now() = 0;
  virtual void Sleep(double seconds) = 0;
};

}  // namespace mq
