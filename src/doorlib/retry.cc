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

// The failure of the last try once the whole wait is spent, saying so.
[[noreturn]] void FailStillHeld(Failure failure, std::string_view how) {
  failure.notes.push_back(
      "It is still " + std::string(how) + " by another program after " +
      std::to_string(static_cast<int>(kLockWaitSeconds)) + " s.");
  throw failure;
}

}  // namespace

void WaitForLock(Door& door, FileLock& lock, Where where) {
  try {
    lock.Lock(0, where);
  } catch (const Failure& failure) {
    if (!failure.heldElsewhere) throw;
    SayWaiting(door, failure);
    try {
      lock.Lock(kLockWaitSeconds, where);
    } catch (const Failure& still) {
      if (!still.heldElsewhere) throw;
      FailStillHeld(still, "locked");
    }
  }
}

void RetryWhileHeld(Door& door, const std::function<void()>& attempt) {
  for (int retries = 0;; ++retries) {
    try {
      attempt();
      return;
    } catch (const Failure& failure) {
      if (!failure.heldElsewhere) throw;
      if (retries == kCommitRetries) FailStillHeld(failure, "held open");
      if (retries == 0) SayWaiting(door, failure);
    }
    door.Pause(kCommitPauseSeconds);
  }
}

}  // namespace mq
