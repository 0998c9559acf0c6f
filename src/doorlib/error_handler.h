// The absorbing half of the error handler. Code that can absorb a failure
// announces it in expectedError first (70 with retryCount 0 before a lock);
// Attempt then runs the operation and applies the rules below to a failure.
// A failure no rule absorbs goes on up to the top of the run, which reports
// it (frame/report.h).
//
//   code     condition                                action
//   53       expectedError 53                         ShowLine; expectedError
//   1; go on 57       expectedError 57, retryCount below 10    retryCount+1;
//   expectedError 1; go on 63, 70   expectedError 70, retryCount below 50
//   retryCount+1; pause 3 s; retry
#pragma once

#include <cstdint>
#include <functional>

#include "doorlib/failure.h"

namespace mq {

class DoorLibrary;

enum class Absorb { kReport, kGoOn, kRetry };

struct AbsorbRule {
  Absorb action;
  int16_t expectedError;  // the values the rule leaves behind
  int16_t retryCount;
};

// Which rule, if any, absorbs a failure of this code.
AbsorbRule RuleFor(int16_t failureCode, int16_t expectedError,
                   int16_t retryCount);

// Runs op; a failure that a rule absorbs is retried (after the pause) or
// passed over; any other failure is thrown on.
void Attempt(DoorLibrary& door, const std::function<void()>& op);

}  // namespace mq
