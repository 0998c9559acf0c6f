// The local clock and the only way the program waits. SystemClock is the
// real one; tests use FakeClock, which has a fixed time and does not wait.
#pragma once

namespace mq {

struct LocalTime {
  int year;
  int month;
  int day;
  int hour;
  int minute;
  int second;
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual LocalTime Now() = 0;
  virtual void Sleep(double seconds) = 0;
};

}  // namespace mq
