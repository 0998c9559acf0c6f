// The real clock: the machine's local time, and real waiting. Each platform
// has its own system_clock.cc.
#pragma once

#include "doorlib/clock.h"

namespace mq {

class SystemClock : public Clock {
 public:
  LocalTime Now() override;
  void Sleep(double seconds) override;
};

}  // namespace mq
