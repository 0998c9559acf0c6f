// The one way the program waits for another process: an operation that
// fails because another process holds the file (a refused lock) is tried
// again up to 50 times, 3 seconds apart, 150 seconds in all; the failure
// of the last attempt goes on up. Any other failure goes on up at once. The
// first retry says on the local screen which file is waited for and how
// long the wait can last; nothing more is said while waiting.
#pragma once

#include <functional>

namespace mq {

class Door;

inline constexpr int kLockRetries = 50;
inline constexpr double kLockPauseSeconds = 3.0;

void RetryWhileHeld(Door& door, const std::function<void()>& attempt);

}  // namespace mq
