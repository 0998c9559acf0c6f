// The real clock: local time of the machine, and real waiting.
#pragma once

#include "doorlib/clock.h"

namespace mq {

class SystemClock : public Clock {
 public:
  LocalTime Now() override;
  void Sleep(double seconds) override;
};

}  // namespace mq
