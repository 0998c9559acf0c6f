// The POSIX layer's lock (doorlib/file_lock.h's steps): an
// open-file-description lock (fcntl F_OFD_SETLK, or the classic F_SETLK
// where the system has no such form) on the target itself, opened in its
// held folder, waited for in the kernel (F_OFD_SETLKW) under a timer that
// ends the wait when its time is spent; a read lock is the same with
// F_RDLCK, on the file opened for reading only. A file that does not exist
// yet is not made empty to be locked (a kill would leave it so).
#pragma once

#include <memory>

#include "doorlib/file_lock.h"
#include "platform/posix/descriptor.h"
#include "platform/posix/held_folders.h"

namespace mq {

// Seconds on the monotonic clock.
double MonotonicSeconds();

// A write lock, or with shared set a read lock on the file opened for
// reading only (as a read lock, it is never asked to replace the file).
class PosixLock final : public FollowingLock {
 public:
  // Only a regular file is locked, never a folder or a device.
  PosixLock(HeldName held, bool shared, Where where);

  // The lock's open file goes with the replacement.
  std::unique_ptr<Replacement> Replace(IfMadeMeanwhile ifMade,
                                       Where where) override;

  const HeldName& held() const { return held_; }
  // The locked file, or -1 for a name that has none, and its facts.
  int fd() const { return fd_.get(); }
  const struct stat& info() const { return info_; }

 protected:
  bool OpenNamed(double until, Where where) override;
  bool IsOpen() const override { return fd_.get() >= 0; }
  bool NameIsFree(Where where) override;
  void LockOpen(double until, Where where) override;
  bool OpenIsNamed() override;
  std::optional<FileId> OpenId() override;
  void CloseOpen() override { fd_.Reset(); }
  double Now() const override { return MonotonicSeconds(); }
  std::unique_ptr<InputFile> ReadOpen(Where where) override;

 private:
  HeldName held_;
  bool shared_;
  Descriptor fd_;
  struct stat info_ {};
};

}  // namespace mq
