/*
 * Decides from a failure's code and the block's expectedError and retryCount whether an operation
 * is given up, passed over or run again. RuleFor only computes the decision; Attempt stores the
 * new values, shows, pauses and loops.
 */
#include "doorlib/error_handler.h"

#include "doorlib/door_library.h"

namespace mq {

AbsorbRule RuleFor(int16_t failureCode, int16_t expectedError,
                   int16_t retryCount) {
  if (failureCode == code::kFileNotFound &&
      expectedError == code::kFileNotFound) {
    // Leaving 1 behind means a second 53 matches no rule and is reported.
    return {Absorb::kGoOn, 1, retryCount};
  }
  if (failureCode == code::kDeviceIo && expectedError == code::kDeviceIo &&
      retryCount < 10) {
    return {Absorb::kGoOn, 1, static_cast<int16_t>(retryCount + 1)};
  }
  if ((failureCode == code::kBadRecordNumber ||
       failureCode == code::kPermissionDenied) &&
      expectedError == code::kPermissionDenied && retryCount < 50) {
    // expectedError stays as it is, so the next refusal matches again until retryCount reaches 50.
    return {Absorb::kRetry, expectedError,
            static_cast<int16_t>(retryCount + 1)};
  }
  return {Absorb::kReport, expectedError, retryCount};
}

void Attempt(DoorLibrary& door, const std::function<void()>& op) {
  SharedBlock& block = door.block();
  for (;;) {
    try {
      op();
      return;
    } catch (const Failure& failure) {
      AbsorbRule rule =
          RuleFor(failure.code, block.expectedError, block.retryCount);
      // Thrown on before the block is changed, so the report finds the values the failure met.
      if (rule.action == Absorb::kReport) throw;
      block.expectedError = rule.expectedError;
      block.retryCount = rule.retryCount;
      if (rule.action == Absorb::kGoOn) {
        if (failure.code == code::kFileNotFound) door.ShowLine();
        return;
      }
      block.pauseSeconds = 3.0;
      door.Pause();
    }
  }
}

}  // namespace mq
