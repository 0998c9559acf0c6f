#include "doorlib/file_lock.h"

#include <algorithm>

namespace mq {
namespace {

// A lock with no time to wait gives up after this many files replaced under
// it.
constexpr int kReopenings = 100;

}  // namespace

void FollowingLock::Lock(double waitSeconds, Where where) {
  const double until = Now() + std::max(0.0, waitSeconds);
  for (int reopened = 0; reopened < kReopenings || Now() < until; ++reopened) {
    if (!IsOpen() && !OpenNamed(until, where)) {
      if (NameIsFree(where)) return;
      continue;  // a file came meanwhile
    }
    LockOpen(until, where);
    if (OpenIsNamed()) return;
    CloseOpen();  // closing drops the stale lock
  }
  Fail(code::kPermissionDenied, file_, where);  // replaced again and again
}

std::unique_ptr<InputFile> FollowingLock::Read(Where where) {
  if (!IsOpen()) Fail(code::kFileNotFound, file_, where);
  return ReadOpen(where);
}

}  // namespace mq
