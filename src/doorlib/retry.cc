#include "doorlib/retry.h"

#include <string>

#include "doorlib/door.h"
#include "doorlib/file_system.h"

namespace mq {
namespace {

// The one word while the run waits: it may be silent for minutes.
void SayWaiting(Door& door, const Failure& held) {
  door.ShowLocal("mq38util: " + NamedFile(held.file) +
                 " is locked by another program; waiting for it, at most " +
                 std::to_string(static_cast<int>(kLockWaitSeconds)) +
                 " seconds.");
}

}  // namespace

void WaitForLock(Door& door, FileLock& lock, Where where) {
  try {
    lock.Lock(0, where);
  } catch (const Failure& failure) {
    if (!failure.heldElsewhere) throw;
    SayWaiting(door, failure);
    lock.Lock(kLockWaitSeconds, where);
  }
}

void RetryWhileHeld(Door& door, const std::function<void()>& attempt) {
  for (int retries = 0;; ++retries) {
    try {
      attempt();
      return;
    } catch (const Failure& failure) {
      if (!failure.heldElsewhere || retries == kCommitRetries) throw;
      if (retries == 0) SayWaiting(door, failure);
    }
    door.Pause(kCommitPauseSeconds);
  }
}

}  // namespace mq
