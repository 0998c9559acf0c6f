// The clock of the test build (mq38util-test): the real clock, unless
// MQTEST_TIME fixes the time. "2026-02-14 10:15:00" (faketime's form, a
// leading '@' allowed) is then the time of the whole run, and a speed after
// it, " x50", makes every pause that much shorter (and, through the fault
// decorator, every wait for a lock). Tests use it where faketime cannot
// reach (Windows, and the kernel's wait for a lock).
#pragma once

#include <optional>

#include "doorlib/clock.h"
#include "doorlib/environment.h"

namespace mq::testing {

class TestClock : public Clock {
 public:
  TestClock(Clock& real, const Environment& environment);
  LocalTime Now() override;
  void Sleep(double seconds) override;
  double speed() const { return speed_; }

 private:
  Clock& real_;
  std::optional<LocalTime> fixed_;
  double speed_ = 1;
};

}  // namespace mq::testing
