// Files for tests, held in memory, that keep the contract of
// doorlib/file_system.h as the POSIX layer keeps it (the contract suite,
// platform/file_system_contract_test.cc, runs on every layer), through the
// same rules: names found component by component (name_finding.h), the
// lock, the replacement, the append and the folder flush (file_lock.h,
// replacement.h, line_append.h, folder_flush.h), player files judged and
// walked (player_files.h), failures noted (file_notes.h). With the faults
// a test may need: locks held by "another process", any operation made to
// fail, writes that fail part-way, and a log of what was done.
//
// A file is held under its path as a test gives it ("SCORES.SCR",
// "DOOR/SCORES.SCR"), relative to the fake's current folder, or from its
// root ("/ETC/PASSWD"). Its folders are there when a test names them in
// folders or a file lies in them; the current folder and the root always
// are. A name finds files as the POSIX layer finds them: each component in
// its folder as given, else the one entry equal to it ignoring case; ".."
// goes up from the folder reached; a link leads where its target says.
// A new file is kept under the path it was found at (the folders as they
// are, its own name as given). Drive letters stand for folders only
// through drives, as on POSIX.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "doorlib/dos_names.h"
#include "doorlib/failure.h"
#include "doorlib/file_system.h"

namespace mq::testing {

class MemoryFileSystem : public FileSystem {
 public:
  std::map<std::string, std::string> files;  // path -> contents
  std::set<std::string> folders;             // folders that hold no file
  // Symbolic links: path -> target, a path from the link's folder, or from
  // the root where it starts with '/'.
  std::map<std::string, std::string> links;
  // Where another mount begins: folders, or files mounted over a name.
  std::set<std::string> mounts;
  // Owners (user ids) of files, folders and links; unknown where none is
  // given.
  std::map<std::string, uint32_t> owners;
  // How long ago a file was last written; 0 where none is given.
  std::map<std::string, double> ageSeconds;
  // Files that may be read but not opened for writing.
  std::set<std::string> readOnly;
  // Folders where no file may be made.
  std::set<std::string> shut;
  // Who the run acts as, as a folder's refusal names it.
  std::string user = "user door (uid 1000)";
  DriveMap drives;
  std::vector<std::string> log;  // what was done, in order
  // Lock attempts refused before one succeeds (-1: every one). An attempt
  // that waits is refused as one whose whole wait ran out, at once; so is a
  // lock that another lock of this fake stands in the way of (a write lock,
  // or for a write lock any lock).
  int lockRefusals = 0;
  // A run as the superuser: as the POSIX layer, it follows no link another
  // user owns (owners) on the way to a file it opens or writes.
  bool superuser = false;
  long writeFailsAfter = -1;  // bytes a replacement takes before failing
  int16_t writeFailure = code::kDiskFull;
  // Files another writer makes while a replacement of that name is written.
  std::map<std::string, std::string> madeMeanwhile;
  // A system without the rename by handle (Windows before 10, wine): a
  // replacement under a lock lets the lock go just before its rename.
  bool renameLetsTheLockGo = false;
  // Names whose file another process holds open against a rename: a commit
  // over one is refused as held elsewhere, until the name leaves the set.
  std::set<std::string> heldAgainstRename;

  // Makes the next operation of the kind on the name ("" any name) fail
  // with the code. The kinds are those of the test build's fault decorator
  // (tests/seams/fault_file_system.h): exists, open, read, lock, create,
  // backup, write, commit, sync, remove, unlink, append. A failing sync is
  // the layer's folder-flush failure whatever the code; a failing unlink is
  // a player file the system refused to delete.
  void FailAt(std::string kind, std::string name = "",
              int16_t failureCode = code::kDeviceIo);

  // What another program sees: the contents of the file a name finds, and
  // the names in a folder ("" the current one), sorted.
  std::optional<std::string> Contents(std::string_view name) const;
  std::vector<std::string> NamesIn(std::string_view folder) const;

  std::string Resolve(std::string_view name, Where where) override;
  NameFacts Identify(std::string_view name) override;
  bool Exists(std::string_view name, Where where) override;
  std::unique_ptr<InputFile> OpenRead(std::string_view name,
                                      Where where) override;
  std::unique_ptr<LockedFile> OpenLocked(std::string_view name,
                                         Where where) override;
  std::unique_ptr<FileLock> OpenReadLocked(std::string_view name,
                                           Where where) override;
  std::unique_ptr<Replacement> Replace(std::string_view name,
                                       IfMadeMeanwhile ifMade,
                                       Where where) override;
  std::unique_ptr<Replacement> ReplaceCopy(std::string_view name,
                                           std::string_view original,
                                           Where where) override;
  // Lines end in LF, as on POSIX.
  std::unique_ptr<AppendFile> OpenAppend(std::string_view name,
                                         Where where) override;
  void SyncFolders(const std::vector<std::string>& names, Where where) override;
  void CheckWrite(std::string_view name, WriteCheck check, bool linkReplaced,
                  Where where) override;
  void Remove(std::string_view name, Where where) override;
  std::unique_ptr<PlayerFiles> PlayerFilesKeeping(
      const std::vector<std::string>& keep) override;
  std::vector<std::string> RegularFilesIn(
      std::string_view folder,
      const std::function<bool(std::string_view)>& wanted, size_t most,
      size_t lookAt) override;

  // What a path of the fake's has.
  enum class Kind { kNone, kFile, kFolder, kLink };

 private:
  friend class MemoryInput;
  friend class MemoryLock;
  friend class MemoryReplacement;
  friend class MemoryAppend;
  friend class MemorySteps;
  friend class MemoryWalk;
  friend class MemoryPlayerFiles;

  // Why a walk did not reach the folder of a name.
  enum class Stop { kReached, kMissing, kNotAFolder, kLoop };
  // Where a name leads: the folder that holds its last component (a path
  // of the fake's), that component there (as the folder has it, else as
  // given), and the name as messages give it.
  struct Spot {
    std::optional<std::string> folder;  // nullopt: not reached
    std::string base;
    FileRef file;
    Stop stop = Stop::kReached;
    std::string missing;  // the first folder on the way not there
    std::string Path() const;
  };

  // followLink: a link at the name is followed to the file it names. Fails
  // as the POSIX layer does for a name that cannot be taken apart, a UNC
  // name and an unmapped drive.
  Spot Find(std::string_view name, bool followLink, Where where) const;
  // The same, as an open walks: a link on the way is one the open follows
  // (as the superuser, only one the superuser owns).
  Spot WalkToOpen(std::string_view name, bool followLink, Where where) const;
  // The same, failing as an open does: past the system's limits, and where
  // the folder was not reached.
  Spot Place(std::string_view name, bool followLink, Where where) const;
  Kind KindAt(const std::string& path) const;
  bool FolderAt(const std::string& path) const;
  // The key of files that stands for the path, if any.
  std::optional<std::string> FileKey(const std::string& path) const;
  std::set<std::string> NamesAt(const std::string& folder) const;
  std::vector<std::string> NamesLike(const std::string& folder,
                                     std::string_view name) const;
  // The name in folder that name stands for, by the rule; as given where
  // none is found.
  std::string FoundIn(const std::string& folder, const std::string& name) const;
  // The folder a path leads to from start, each component exactly so and
  // links followed (hops counts them); nullopt where it leads to none.
  std::optional<std::string> FollowExactly(std::string start,
                                           std::string_view path,
                                           int& hops) const;
  // The folder and the name a link's target is.
  // The name an open is walking to, while Place walks: a link on its way
  // is one the open follows.
  mutable std::optional<std::string> opening_;
  std::pair<std::optional<std::string>, std::string> LinkLeads(
      const std::string& link, int& hops) const;
  bool Listed(const std::set<std::string>& names,
              const std::string& path) const;
  // A file's identity: its path and the version of it there, which each
  // replacement puts in place anew.
  FileId IdOf(const std::string& path) const;
  std::optional<uint32_t> OwnerOf(const std::string& path) const;
  double AgeOf(const std::string& path) const;
  // Throws the failure made for this operation, if one is.
  void Hit(const std::string& kind, std::string_view name, Where where);
  // The code of the failure made for this operation, taken: nullopt for
  // none.
  std::optional<int16_t> TakeFault(const std::string& kind,
                                   std::string_view name);
  bool HasFault(const std::string& kind, std::string_view name) const;
  // The name as given and as found, for a failure.
  FileRef Ref(std::string_view name) const;

  struct Fault {
    std::string kind;
    std::string name;
    int16_t code;
  };
  std::vector<Fault>::const_iterator FaultFor(const std::string& kind,
                                              std::string_view name) const;

  std::vector<Fault> faults_;
  // The files locked, by identity: -1 for a write lock, else the read
  // locks.
  std::map<std::pair<uint64_t, uint64_t>, int> locks_;
  std::map<std::string, uint64_t> versions_;  // by path
};

}  // namespace mq::testing
