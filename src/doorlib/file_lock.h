// The lock of file_system.h (FileLock, LockedFile), written once for every
// file layer. A layer brings the steps, each a primitive of its system:
// open the file a name stands for, take the whole-file lock on the open
// file (waiting for it as the system waits), tell whether the name still
// stands for the open file, close it. This keeps the protocol over them:
// - a name that has no file takes no lock: nothing can be writing it, and
//   the new file takes the name only if that is still so at the commit
//   (replacement.h); a folder that is not there is the open's failure;
// - another writer may put a new file in place while this one waits for
//   the lock: the lock is then on a file that no longer has the name, so
//   the name is opened again and locked afresh, within the same time.
//   Door nodes that write back to back can replace the file hundreds of
//   times in that time, so only a lock with no time to wait gives up on a
//   count of reopenings; a wait gives up when its time is spent.
#pragma once

#include <memory>
#include <optional>

#include "doorlib/file_system.h"

namespace mq {

class FollowingLock : public LockedFile {
 public:
  // The protocol; a layer keeps it (the in-memory fake logs around it).
  void Lock(double waitSeconds, Where where) override;
  std::unique_ptr<InputFile> Read(Where where) final;

  // Whether a file is open, and with it locked once Lock has returned.
  bool Holds() const { return IsOpen(); }
  // The identity of the file open, if any.
  std::optional<FileId> Identity() {
    return IsOpen() ? OpenId() : std::nullopt;
  }
  // Lets the lock go, with the file (a replacement that must, before its
  // rename: replacement.h); Lock takes it again.
  void Release() { CloseOpen(); }
  const FileRef& file() const { return file_; }

 protected:
  explicit FollowingLock(FileRef file) : file_(std::move(file)) {}

  // Opens the file the name stands for now: true once it is open, false
  // where nothing has the name. until is the moment the wait ends (Now's
  // clock), for a system where another process's open file refuses the
  // open (Windows): that is waited for as a lock is. Fails with the file's
  // failure, and so where the name's folder is not there.
  virtual bool OpenNamed(double until, Where where) = 0;
  virtual bool IsOpen() const = 0;
  // True where nothing has the name now.
  virtual bool NameIsFree(Where where) = 0;
  // The whole-file lock on the open file, waited for until the moment until
  // (one try where it has passed); a lock still held elsewhere then fails
  // with "Permission denied." and heldElsewhere set.
  virtual void LockOpen(double until, Where where) = 0;
  // True while the name stands for the open file.
  virtual bool OpenIsNamed() = 0;
  virtual std::optional<FileId> OpenId() = 0;
  // Closes the open file, which lets its lock go.
  virtual void CloseOpen() = 0;
  // Seconds on a clock that only goes forward.
  virtual double Now() const = 0;
  // The open file from its start.
  virtual std::unique_ptr<InputFile> ReadOpen(Where where) = 0;

 private:
  FileRef file_;
};

}  // namespace mq
