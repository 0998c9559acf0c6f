// A clock for tests: a fixed local time, and pauses that are only counted.
#pragma once

#include <vector>

#include "doorlib/clock.h"

namespace mq::testing {

class FakeClock : public Clock {
 public:
  explicit FakeClock(LocalTime now = {2026, 2, 14, 10, 15, 0, 60}) : now(now) {}
  LocalTime Now() override { return now; }
  void Sleep(double seconds) override { pauses.push_back(seconds); }

  LocalTime now;
  std::vector<double> pauses;  // every pause asked for, in order
};

}  // namespace mq::testing
