// The POSIX layer's replacement and append (doorlib/replacement.h's and
// doorlib/line_append.h's steps):
// - the new file is made in the target's held folder with O_EXCL (openat),
//   the four ending signals held back until it is registered for removal;
//   it is flushed with fsync and renamed within that folder (renameat) over
//   the target, or, for a name that had no file, with
//   renameat2(RENAME_NOREPLACE), or a link where the file system lacks it,
//   so that a file another writer made meanwhile is seen;
// - it keeps the old file's owner, group, permission and set-id bits and
//   access list (file_access.h); a copy (the list's backup) takes its
//   original's, and replaces whatever has its name, a link too;
// - a log is opened in its held folder for appending (O_APPEND), made where
//   it is missing, never through a link at its name; each line is one
//   write.
#pragma once

#include <memory>
#include <string>

#include "doorlib/line_append.h"
#include "doorlib/replacement.h"
#include "platform/posix/descriptor.h"
#include "platform/posix/file_access.h"
#include "platform/posix/held_folders.h"
#include "platform/posix/lock.h"

namespace mq {

class PosixReplacement final : public SafeReplacement {
 public:
  // Under the lock: its file, or none for a name that had none.
  static std::unique_ptr<Replacement> Under(std::unique_ptr<PosixLock> lock,
                                            IfMadeMeanwhile ifMade,
                                            Where where);
  // Without a lock: the file at the name, opened here (creating it where it
  // is missing).
  static std::unique_ptr<Replacement> Unlocked(HeldName held,
                                               IfMadeMeanwhile ifMade,
                                               Where where);
  // A copy of original, to be put in place at the name over whatever has
  // it; a link there is replaced, not followed.
  static std::unique_ptr<Replacement> CopyOf(Original original, HeldName held,
                                             Where where);

  PosixReplacement(HeldName held, IfMadeMeanwhile ifMade)
      : SafeReplacement(held.file, ifMade), held_(std::move(held)) {}
  ~PosixReplacement() override { RemoveNew(); }

 protected:
  FollowingLock* HeldLock() override { return lock_.get(); }
  std::string TargetBase() override { return held_.base; }
  bool NamesIgnoreCase() const override { return false; }
  bool MakeNew(const std::string& name, Where where) override;
  double NewWrittenAt() override;
  std::vector<FolderEntry> EntriesStarting(const std::string& prefix) override;
  void RemoveEntry(const std::string& name) override;
  void KeepOwner(Where where) override;
  void KeepPermissions(Where where) override;
  void GiveNewPermissions(Where where) override;
  size_t WriteSome(std::string_view bytes, Where where) override;
  void Flush(Where where) override;
  bool PutInPlace(bool replacing, Where where) override;
  void RemoveNew() override;
  void Done() override;

 private:
  bool TakeFreeName(Where where);
  // A step of file_access.h that did not come through: the new file goes.
  void Settle(const AccessOutcome& outcome, Where where);
  [[noreturn]] void FailRemoving(int error, Where where);

  HeldName held_;
  std::unique_ptr<PosixLock> lock_;
  Descriptor target_;  // the old file, when no lock holds it open
  Original old_;
  std::string newName_;  // the new file's, while it is there to remove
  Descriptor new_;
  struct stat newInfo_ {};
  int slot_ = -1;
};

class PosixAppend final : public LineAppend {
 public:
  PosixAppend(Descriptor fd, FileRef file)
      : LineAppend(std::move(file), "\n"), fd_(std::move(fd)) {}

 protected:
  size_t WriteOnce(std::string_view bytes, Where where) override;

 private:
  Descriptor fd_;
};

}  // namespace mq
