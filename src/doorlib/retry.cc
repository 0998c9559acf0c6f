#include "doorlib/retry.h"

#include <string>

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
      if (retries == 0) {
        // The one word while the run waits: it may be silent for minutes.
        door.ShowLocal(
            "mq38util: " + NamedFile(failure.file) +
            " is locked by another program; waiting for it, at "
            "most " +
            std::to_string(static_cast<int>(kLockRetries * kLockPauseSeconds)) +
            " seconds.");
      }
    }
    door.Pause(kLockPauseSeconds);
  }
}

}  // namespace mq
