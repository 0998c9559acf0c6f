// The ways the program waits for another process, all within one cap of 150
// seconds. A lock held elsewhere is waited for in one wait of the file
// layer's (LockedFile::Lock), which takes it the moment it is free; a
// rename another process's handle refuses (Windows) is tried again 50
// times, 3 seconds apart. Either way the first wait says on the local
// screen which file is waited for and how long the wait can last; nothing
// more is said while waiting, and at the end the failure of the last try
// goes on up, with a note that the file is still held after the whole
// wait. Any other failure goes on up at once.
#pragma once

#include <functional>

#include "doorlib/failure.h"

namespace mq {

class Door;
class FileLock;

inline constexpr double kLockWaitSeconds = 150.0;
inline constexpr int kCommitRetries = 50;
inline constexpr double kCommitPauseSeconds = kLockWaitSeconds / kCommitRetries;

// The lock: one try, then, while another process holds it, the wait.
void WaitForLock(Door& door, FileLock& lock, Where where = Where::Here());

// An operation tried again while another process's handle refuses it.
void RetryWhileHeld(Door& door, const std::function<void()>& attempt);

}  // namespace mq
