// The Windows layer's replacement and append (doorlib/replacement.h's and
// doorlib/line_append.h's steps):
// - the new file is made beside the target (CREATE_NEW), enrolled for
//   removal by the handler of a run's end (interruption.h) in the same
//   step, flushed (FlushFileBuffers) and put in place. Under a lock it is
//   renamed by handle with POSIX semantics, which replaces a file others
//   hold open, so the lock is held through it; where the system lacks that
//   rename (before Windows 10 1607, other file systems than NTFS, wine) the
//   lock is let go just before MoveFileExW replaces the file. A name that
//   had no file is taken with MoveFileExW without replacing, so a file
//   another writer made meanwhile is seen. A rename another process's open
//   handle refuses (errors 5 and 32) fails like a refused lock, and the
//   commit may be tried again;
// - the new file keeps the old one's attributes and access control list
//   (file_access.h); a copy (the list's backup) takes its original's, and
//   replaces whatever has its name;
// - a log is opened for appending only (FILE_APPEND_DATA), made where it is
//   missing, never through a link at its name; each line is one write.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "doorlib/line_append.h"
#include "doorlib/replacement.h"
#include "platform/windows/handle.h"
#include "platform/windows/lock.h"

namespace mq {

class WindowsReplacement final : public SafeReplacement {
 public:
  // Under the lock: its file, or none for a name that had none.
  static std::unique_ptr<Replacement> Under(std::unique_ptr<WindowsLock> lock,
                                            IfMadeMeanwhile ifMade,
                                            Where where);
  // Without a lock: the file at path, opened here (made where it is
  // missing).
  static std::unique_ptr<Replacement> Unlocked(std::wstring path, FileRef file,
                                               IfMadeMeanwhile ifMade,
                                               Where where);
  // A copy of the file original is open on, to be put in place at path over
  // whatever has that name.
  static std::unique_ptr<Replacement> CopyOf(Handle original, std::wstring path,
                                             FileRef file, Where where);

  WindowsReplacement(std::wstring path, FileRef file, IfMadeMeanwhile ifMade)
      : SafeReplacement(std::move(file), ifMade), path_(std::move(path)) {}
  ~WindowsReplacement() override { RemoveNew(); }

 protected:
  FollowingLock* HeldLock() override { return lock_.get(); }
  std::string TargetBase() override;
  bool NamesIgnoreCase() const override { return true; }
  bool MakeNew(const std::string& name, Where where) override;
  double NewWrittenAt() override;
  std::vector<FolderEntry> EntriesStarting(const std::string& prefix) override;
  void RemoveEntry(const std::string& name) override;
  void KeepOwner(Where where) override;
  void KeepPermissions(Where) override {}  // all kept before the data
  void GiveNewPermissions(Where) override {}
  size_t WriteSome(std::string_view bytes, Where where) override;
  void Flush(Where where) override;
  bool PutInPlace(bool replacing, Where where) override;
  void RemoveNew() override;
  void Done() override;

 private:
  // Begins it over the old file (INVALID_HANDLE_VALUE for none).
  void BeginOver(HANDLE old, Where where);
  [[noreturn]] void FailRename(DWORD error, Where where);

  std::wstring path_;
  std::unique_ptr<WindowsLock> lock_;
  // The old file, or a copy's original, while it is begun: opened here, or
  // the lock's.
  Handle opened_;
  HANDLE old_ = INVALID_HANDLE_VALUE;
  std::optional<FileFacts> original_;  // the file being replaced
  std::wstring newPath_;  // the new file's, while it is there to remove
  Handle new_;
};

class WindowsAppend final : public LineAppend {
 public:
  WindowsAppend(Handle handle, FileRef file)
      : LineAppend(std::move(file), "\r\n"), handle_(std::move(handle)) {}

 protected:
  size_t WriteOnce(std::string_view bytes, Where where) override;

 private:
  Handle handle_;
};

}  // namespace mq
