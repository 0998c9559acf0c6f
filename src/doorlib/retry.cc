#include "doorlib/retry.h"

#include "doorlib/door.h"
#include "doorlib/failure.h"

namespace mq {

void RetryWhileHeld(Door& door, const std::function<void()>& attempt) {
  for (int retries = 0;; ++retries) {
    try {
      attempt();
      return;
    } catch (const Failure& failure) {
      if (!failure.heldElsewhere || retries == kLockRetries) throw;
    }
    door.Pause(kLockPauseSeconds);
  }
}

}  // namespace mq
