#define _GNU_SOURCE 1  // F_OFD_SETLK
#include "platform/posix/lock.h"

#include <fcntl.h>
#include <time.h>

#include <cerrno>
#include <optional>

#include "platform/posix/errors.h"
#include "platform/posix/replacement.h"
#include "platform/posix/signals.h"

namespace mq {
namespace {

// One try at a whole-file lock of the type (F_WRLCK, F_RDLCK), blocking in
// the kernel when wait is set: the open-file-description form, or the
// classic one where the system has no such form. 0, or the errno.
int TryLock(int fd, short type, bool wait) {
  struct flock whole {};
  whole.l_type = type;
  whole.l_whence = SEEK_SET;
  whole.l_start = 0;
  whole.l_len = 0;  // the whole file, however long it grows
#ifdef F_OFD_SETLK
  if (::fcntl(fd, wait ? F_OFD_SETLKW : F_OFD_SETLK, &whole) == 0) return 0;
  if (errno != EINVAL) return errno;
#endif
  return ::fcntl(fd, wait ? F_SETLKW : F_SETLK, &whole) == 0 ? 0 : errno;
}

// A whole-file lock of the type, waited for in the kernel until the moment
// until on the monotonic clock (one try where it has passed). The kernel
// gives it to whichever waiter it wakes first, so a waiter has a fair
// chance among door nodes that lock back to back, where one that tried now
// and then would have almost none. The wait ends only when its time is
// spent: a signal that breaks it off, the timer's or another, is waited
// through.
void LockWhole(int fd, short type, double until, const FileRef& file,
               Where where) {
  std::optional<WaitTimer> timer;
  if (until > MonotonicSeconds()) timer.emplace();
  int error = 0;
  for (;;) {
    if (timer) {
      double left = until - MonotonicSeconds();
      if (left <= 0) {
        error = EAGAIN;
        break;
      }
      timer->Arm(left);
    }
    error = TryLock(fd, type, timer.has_value());
    if (error == 0) return;
    if (error != EINTR || !timer) break;
  }
  if (error == EAGAIN || error == EACCES) {
    throw Failure::HeldElsewhere(CodeForErrno(error), file, where);
  }
  FailWithErrno(error, file, where);
}

}  // namespace

double MonotonicSeconds() {
  struct timespec now {};
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec) +
         static_cast<double>(now.tv_nsec) / 1e9;
}

PosixLock::PosixLock(HeldName held, bool shared, Where where)
    : FollowingLock(held.file), held_(std::move(held)), shared_(shared) {
  if (held_.present && !S_ISREG(held_.seen.st_mode)) {
    Fail(code::kPathFileAccess, file(), where);
  }
}

bool PosixLock::OpenNamed(double, Where where) {
  int fd = held_.Open(shared_ ? O_RDONLY : O_RDWR, where, &info_);
  if (fd < 0 && errno == ENOENT) return false;
  // Opening for writing is where a read-only file is refused, as the
  // system refuses it for an in-place write; that is never retried.
  if (fd < 0 && shared_) FailWithErrno(errno, file(), where);
  if (fd < 0) {
    FailWriting(errno, false, held_.FolderPath(), file(), where, &held_.seen);
  }
  fd_.Reset(fd);
  return true;
}

bool PosixLock::NameIsFree(Where) {
  struct stat named {};
  return ::fstatat(held_.at(), held_.base.c_str(), &named,
                   AT_SYMLINK_NOFOLLOW) != 0 &&
         errno == ENOENT;
}

void PosixLock::LockOpen(double until, Where where) {
  LockWhole(fd_.get(), shared_ ? F_RDLCK : F_WRLCK, until, file(), where);
}

bool PosixLock::OpenIsNamed() {
  struct stat named {};
  return ::fstatat(held_.at(), held_.base.c_str(), &named,
                   AT_SYMLINK_NOFOLLOW) == 0 &&
         IdOf(named) == IdOf(info_);
}

std::optional<FileId> PosixLock::OpenId() { return IdOf(info_); }

std::unique_ptr<InputFile> PosixLock::ReadOpen(Where) {
  return std::make_unique<PosixInput>(
      fd_.get(), file(),
      OpenedFacts{IdOf(info_), static_cast<uint64_t>(info_.st_size)});
}

std::unique_ptr<Replacement> PosixLock::Replace(IfMadeMeanwhile ifMade,
                                                Where where) {
  return PosixReplacement::Under(std::make_unique<PosixLock>(std::move(*this)),
                                 ifMade, where);
}

}  // namespace mq
