// The replacement of file_system.h (Replacement), written once for every
// file layer. A layer brings the steps, each a primitive of its system:
// make a file under a name only where nothing has it, write, flush, give
// the new file the old one's owner and permissions, rename it over the
// target or to a name only while that is free, list and remove entries of
// the target's folder. This keeps the protocol over them:
// - the new file is made beside the target under a temporary name
//   (temporary_names.h), a fresh one wherever another file has it;
// - then the leftovers of the target's earlier temporary files are cleared
//   (IsLeftoverToClear): every one while the replacement holds the lock of
//   a file that exists, else those written a day before the new file was
//   made. Both times are the file system's own, so a process whose clock
//   runs ahead of it (or is faked), or a shared drive's server whose clock
//   differs, cannot make another writer's live file look old;
// - a new file that replaces one takes its owner and group before its data
//   and its permission bits and access list after it: a write by a process
//   without the right to keep them clears the set-id bits. Where the new
//   file cannot be made as the old one is, the run stops before the rename
//   and the old file stays (Refuse);
// - at the commit it is flushed to disk, then put in place: a file that had
//   the name is replaced; a name that had none is taken only while it is
//   still free, unless the caller chose to replace a file made meanwhile
//   (IfMadeMeanwhile). A lock the layer had to let go for its rename (see
//   PutInPlace) is taken again before the rename is tried again, and only
//   on the same file: a peer that wrote meanwhile has the newer version;
// - the lock it was made under goes once the new file is in place. One
//   destroyed before its commit leaves nothing: the layer's own new file
//   removes itself as it goes.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "doorlib/file_lock.h"
#include "doorlib/file_system.h"

namespace mq {

// An entry of a folder, as a leftover's judge needs it.
struct FolderEntry {
  std::string name;
  bool regular = false;
  double writtenAt = 0;  // seconds, on the file system's clock
};

class SafeReplacement : public Replacement {
 public:
  void Write(std::string_view bytes, Where where) final;
  void Commit(Where where) final;

 protected:
  SafeReplacement(FileRef file, IfMadeMeanwhile ifMade)
      : file_(std::move(file)), ifMade_(ifMade) {}
  // Begins it once the layer has found the target: hadTarget when a file
  // has the name (open, the lock's or the copy's original). Makes the new
  // file, clears the leftovers and gives the new file the old one's owner.
  void Begin(bool hadTarget, Where where);

  const FileRef& file() const { return file_; }
  // The new file cannot be made as the old one is: it is removed, and the
  // run stops with "Permission denied.", the note and one that the old file
  // was left as it was.
  [[noreturn]] void Refuse(std::string note, Where where);

  // The lock the replacement is made under, or nullptr.
  virtual FollowingLock* HeldLock() = 0;
  // The target's last component, as the system has it.
  virtual std::string TargetBase() = 0;
  // True where the system finds names without regard to case, so that the
  // target's leftovers may be named in another case than it is.
  virtual bool NamesIgnoreCase() const = 0;
  // Makes the new file under the name beside the target, only where nothing
  // has that name: false where something has. Fails as the folder refuses.
  virtual bool MakeNew(const std::string& name, Where where) = 0;
  // When the new file was made, on the file system's clock.
  virtual double NewWrittenAt() = 0;
  // The entries of the target's folder whose names begin with prefix (in
  // any case, where the system finds names so).
  virtual std::vector<FolderEntry> EntriesStarting(
      const std::string& prefix) = 0;
  virtual void RemoveEntry(const std::string& name) = 0;
  // The old file's owner and group given to the new one, before its data,
  // or Refuse where they cannot be.
  virtual void KeepOwner(Where where) = 0;
  // After the data: the old file's permission bits and access list, and
  // the check that the set-id bits came through; or Refuse.
  virtual void KeepPermissions(Where where) = 0;
  // After the data of a file that replaces none: a new file's permissions.
  virtual void GiveNewPermissions(Where where) = 0;
  // Writes some of the bytes; how many the system took.
  virtual size_t WriteSome(std::string_view bytes, Where where) = 0;
  // The new file flushed to disk.
  virtual void Flush(Where where) = 0;
  // The new file renamed over the target (replacing), or to its name only
  // while nothing has it: false where something had it. A layer that must
  // let the held lock go before it can rename may (FollowingLock::Release);
  // a rename another process's open file refuses fails held elsewhere.
  virtual bool PutInPlace(bool replacing, Where where) = 0;
  // Removes the new file; the target is as it was.
  virtual void RemoveNew() = 0;
  // The new file is in place: nothing left to remove; the lock let go.
  virtual void Done() = 0;

 private:
  void MakeNewFile(Where where);
  void ClearLeftovers(bool lockHeld);
  void RetakeLock(FollowingLock& lock, Where where);

  FileRef file_;
  IfMadeMeanwhile ifMade_;
  bool hadTarget_ = false;
  std::string newName_;
  std::optional<FileId> original_;  // the locked file it replaces
  bool permissionsGiven_ = false;
  bool flushed_ = false;
};

}  // namespace mq
