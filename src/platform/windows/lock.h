// The Windows layer's lock (doorlib/file_lock.h's steps): LockFileEx over
// the whole file, exclusive, on a handle that shares reading, writing and
// deletion; a read lock is the same LockFileEx shared, on a handle opened
// for reading only; the file's identity is its volume serial and file
// index. The handle is not opened for overlapped use, so a wait in
// LockFileEx could not be bounded: the lock is tried every quarter of a
// second until it is had or the time is spent, and so is the open, which a
// door that opened the file denying others its writing refuses, as surely
// as a lock would.
#pragma once

#include <memory>
#include <string>

#include "doorlib/file_lock.h"
#include "platform/windows/handle.h"

namespace mq {

// A write lock, or with shared set a read lock on the file opened for
// reading only (as a read lock, it is never asked to replace the file).
class WindowsLock final : public FollowingLock {
 public:
  // Only a regular file is locked, never a folder or a device.
  WindowsLock(std::wstring path, FileRef file, bool shared, Where where);

  std::unique_ptr<Replacement> Replace(IfMadeMeanwhile ifMade,
                                       Where where) override;

  const std::wstring& path() const { return path_; }
  // The locked file, or INVALID_HANDLE_VALUE when no file has the name.
  HANDLE handle() const { return handle_.get(); }

 protected:
  bool OpenNamed(double until, Where where) override;
  bool IsOpen() const override { return static_cast<bool>(handle_); }
  bool NameIsFree(Where where) override;
  void LockOpen(double until, Where where) override;
  bool OpenIsNamed() override;
  std::optional<FileId> OpenId() override;
  void CloseOpen() override { handle_.Reset(); }
  double Now() const override;
  std::unique_ptr<InputFile> ReadOpen(Where where) override;

 private:
  // Waits a quarter of a second, or what is left until the moment until:
  // false, waiting not at all, once that has passed.
  bool Pause(double until) const;

  std::wstring path_;
  bool shared_;
  Handle handle_;
};

}  // namespace mq
