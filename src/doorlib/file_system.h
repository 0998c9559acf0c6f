// The operating system's file services as the program uses them, under DOS
// file names (dos_names.h). Each platform has its real layer
// (platform/host_file_system.h); tests use testing/memory_file_system.h,
// which keeps the same contract. Every operation that fails throws a
// Failure with the code of the error and the file, as given and resolved.
//
// Names are found without regard to the case of their letters: on a system
// that tells case apart, a component that does not exist as given is the
// one entry of its folder that matches it ignoring case; none, or two,
// leave it as given (so it counts as missing, and a new file takes the
// name as given).
//
// A file is never written in place. A Replacement writes a temporary file
// beside it (temporary_names.h), and Commit flushes that to disk and renames
// it over the old one, so a failure or a kill at any moment leaves either
// the old file byte for byte or the new one complete; an uncommitted
// replacement that is destroyed removes what it made, and so does a signal
// that ends the run (Ctrl-C, a hang-up, a termination). The new file keeps
// the old one's owner and permissions (set-id bits included). A writer also
// clears away leftovers of its own file's temporary names, and only of that
// file's: while it holds the file's lock, or, without a lock, those written
// a day before its own new file, by the file system's clock
// (IsLeftoverToClear). The protocols of the lock, the replacement, the
// append and the folder flush are written once (file_lock.h,
// replacement.h, line_append.h, folder_flush.h); a layer brings their
// steps. Commit does not flush the folder:
// SyncFolders does, once for a group of files, at the moment the caller's
// order of writes needs it.
//
// Only regular files are read or replaced: a folder, a device or a pipe in
// a file's place is refused ("Path/File access error."), and never waited
// on.
//
// A file that does not exist yet takes its name only at the commit. If
// another writer made a file of that name meanwhile, the caller's choice
// (IfMadeMeanwhile) decides: the list gives way, since the other file holds
// entries of its own; regenerated output such as a bulletin replaces it,
// which loses nothing.
//
// A copy of another file (ReplaceCopy: the list's backup) is written the
// same way, but takes the original's owner and permissions, and replaces
// whatever has its name as a name: a link planted there is not followed.
//
// A log is appended to (OpenAppend): each line goes to the file's end in one
// write, so that runs on several nodes of a local file system never mix
// their lines.
//
// Under a drive shared with door nodes a file is locked while it is
// replaced: OpenLocked opens it, Lock takes a whole-file write lock on it
// (waiting for it as long as the caller says, retry.h), reading goes
// through the lock, and the held lock makes the replacement itself
// (LockedFile::Replace), which puts the new file in place while the lock is
// still held and only then lets it go. A peer that follows the same
// protocol (lock, check the name still stands for the locked file, read,
// write by replacement) loses nothing. A run that only reads takes a
// whole-file read lock instead (OpenReadLocked): it shares the file with
// other readers and keeps every writer out while it reads, so what it reads
// is one writer's whole version; it is opened for reading alone.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "doorlib/failure.h"

namespace mq {

// A file open for reading.
// A file's identity on this machine (POSIX: device and inode; Windows:
// volume serial and file index): two names with the same one stand for the
// same file, through links and mapped drives alike.
struct FileId {
  uint64_t volume = 0;
  uint64_t index = 0;
  bool operator==(const FileId&) const = default;
};

// What the system told of a file as it was opened.
struct OpenedFacts {
  FileId file;
  uint64_t size = 0;  // then: a writer in place may change it
};

class InputFile {
 public:
  virtual ~InputFile() = default;
  // Up to size bytes into buffer; 0 at the end of the file.
  virtual size_t Read(char* buffer, size_t size,
                      Where where = Where::Here()) = 0;
  // The file opened, where the layer tells it.
  virtual std::optional<OpenedFacts> Opened() const { return std::nullopt; }
};

// What a new file does at its commit when the name, free when it was begun,
// has a file another writer made meanwhile.
enum class IfMadeMeanwhile {
  kGiveWay,  // that file stays theirs: "Permission denied."
  kReplace,  // it is replaced
};

// A file being replaced: nothing reaches its name until Commit.
class Replacement {
 public:
  virtual ~Replacement() = default;
  virtual void Write(std::string_view bytes, Where where = Where::Here()) = 0;
  // The new file flushed to disk and put in place; then the lock it was
  // made under, if any, is released. A rename that another process's open
  // handle refuses (Windows) fails with heldElsewhere set, and may be tried
  // again.
  virtual void Commit(Where where = Where::Here()) = 0;
};

// A file open for appending lines to, such as a log.
class AppendFile {
 public:
  virtual ~AppendFile() = default;
  // The line and the host's line end (LF on POSIX, CR LF on Windows) added
  // at the file's end in one write; one the system takes only in part is
  // "Disk is full!".
  virtual void AppendLine(std::string_view line,
                          Where where = Where::Here()) = 0;
};

// A file opened to be locked and read; a name that has no file yet can be
// "locked" too, and then has nothing to read. Destroying it releases the
// lock.
class FileLock {
 public:
  virtual ~FileLock() = default;
  // The whole-file lock it was opened for (a write lock, or a read lock),
  // taken as soon as another process lets go of a lock that stands in its
  // way, within waitSeconds (0: one attempt). A lock still held when they
  // are spent fails with "Permission denied." and heldElsewhere set;
  // nothing else that comes meanwhile (a signal) ends the wait early. A
  // file that another writer replaced meanwhile is followed, within the
  // same time: the lock is on the file the name stands for when Lock
  // returns. Read locks stand in the way of write locks only; a write lock
  // stands in the way of both.
  virtual void Lock(double waitSeconds = 0, Where where = Where::Here()) = 0;
  // The locked file from its start.
  virtual std::unique_ptr<InputFile> Read(Where where = Where::Here()) = 0;
};

// A file opened to be write-locked and replaced; a name that has no file
// yet takes the new file at the commit.
class LockedFile : public FileLock {
 public:
  // Begins replacing the locked file (a name that had no file takes the
  // new one at the commit). The lock goes with the replacement, which lets
  // it go once the new file is in place, or when it is destroyed; this
  // object holds nothing after.
  virtual std::unique_ptr<Replacement> Replace(IfMadeMeanwhile ifMade,
                                               Where where = Where::Here()) = 0;
};

// What a name stands for, as far as it can be found out; a fact that cannot
// be had (no such file, a folder that cannot be read) stays unset.
struct NameFacts {
  // The file a write to the name replaces: links followed, made absolute.
  std::string path;
  std::optional<FileId> file;    // the file at path, when there is one
  std::optional<FileId> folder;  // the folder that holds path
  std::string base;              // path's last component
  // The owners (user ids) of the name itself when it is a symbolic link, of
  // the file it stands for, and of the folder that holds the name. POSIX
  // only; Windows leaves them unset.
  std::optional<uint32_t> linkOwner;
  std::optional<uint32_t> fileOwner;
  std::optional<uint32_t> folderOwner;
};

// What became of a player file the purge was to delete.
enum class Removal {
  kRemoved,
  kNotFound,
  kOutsideTree,      // an absolute name, "..", an unmapped drive, a link out
  kNotRegular,       // a folder, a link, a device
  kBehindMount,      // another file system or a bind mount on the way
  kListOrBulletin,   // the score file, its backup, the log or a bulletin
  kTemporary,        // a temporary file of this program
  kNameTooLong,      // longer than the system's path limit
  kRefusedBySystem,  // the deletion itself failed
};

// Deletes the files that entries name (outside input naming a path) in the
// safe form, by the rules of player_files.h. The name is walked from the
// current folder (or a mapped drive's folder) one component at a time
// through folder handles that are held open, and a component that is a link
// (a reparse point on Windows), "..", an absolute name or an unmapped drive
// is refused as outside the tree, so nothing swapped in while the purge
// runs can lead it out; nor does the walk cross into another mount (a
// folder or file mounted into the tree: what lies behind it belongs to
// another tree). The last component is checked on the folder handle
// without following a link and deleted through the same handle: only a
// regular file, never the list or a bulletin (the same file, or the same
// folder and a name equal ignoring case), never a temporary file of this
// program, never a name past the system's limits. Reads each folder it
// deletes from at most once, so that N deletions from a folder of M names
// cost N + M whatever the case of the names.
//
// Check runs the same checks in the same order, short of the deletion: it
// gives what Remove would give now (kRemoved: it would be deleted), as far
// as the system lets that be seen without deleting, and deletes nothing. A
// name it passes counts as gone for the checks after it, as it would be
// after Remove, so that a run of checks gives what a run of removals would.
class PlayerFiles {
 public:
  virtual ~PlayerFiles() = default;
  virtual Removal Remove(std::string_view name) = 0;
  virtual Removal Check(std::string_view name) = 0;
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // The path a name stands for, for messages.
  virtual std::string Resolve(std::string_view name,
                              Where where = Where::Here()) = 0;
  // The facts of a name; never fails (a name that cannot be taken apart has
  // no facts but its text as path).
  virtual NameFacts Identify(std::string_view name) = 0;
  // True when something has the name, false when nothing has it (no such
  // file or folder, a dangling link); any other outcome of the test (a
  // folder without search permission, a link loop, a name too long) fails
  // with its own code.
  virtual bool Exists(std::string_view name, Where where = Where::Here()) = 0;
  virtual std::unique_ptr<InputFile> OpenRead(std::string_view name,
                                              Where where = Where::Here()) = 0;
  // Opens the file to be locked and replaced (not locked yet).
  virtual std::unique_ptr<LockedFile> OpenLocked(
      std::string_view name, Where where = Where::Here()) = 0;
  // Opens the file, for reading only, to be read-locked (not locked yet).
  virtual std::unique_ptr<FileLock> OpenReadLocked(
      std::string_view name, Where where = Where::Here()) = 0;
  // Begins replacing the file without a lock (creating it if it is
  // missing); under a lock, the lock makes the replacement.
  virtual std::unique_ptr<Replacement> Replace(
      std::string_view name, IfMadeMeanwhile ifMade = IfMadeMeanwhile::kGiveWay,
      Where where = Where::Here()) = 0;
  // Begins replacing the file name with a copy of the file original (the
  // caller writes its bytes): as Replace, but the new file takes the
  // original's owner, group, permission bits and access control list,
  // whatever has the name is replaced, and a link there is replaced as a
  // name, never followed. A folder in its place is refused.
  virtual std::unique_ptr<Replacement> ReplaceCopy(
      std::string_view name, std::string_view original,
      Where where = Where::Here()) = 0;
  // Opens a file to append to, made empty (with a new file's permissions)
  // where nothing has the name. Only a regular file is appended to, and
  // never through a link at its own name.
  virtual std::unique_ptr<AppendFile> OpenAppend(
      std::string_view name, Where where = Where::Here()) = 0;
  // Flushes to disk the folders that hold these names, each folder once. A
  // file system that does not flush folders is no failure; any other error,
  // a folder that cannot be opened to be flushed included, is "Comm Port I/O
  // Error." with a note that the new file is in place but may not be on
  // disk yet (FailFolderNotFlushed).
  virtual void SyncFolders(const std::vector<std::string>& names,
                           Where where = Where::Here()) = 0;
  // What a write to the name would meet before its first byte, found out
  // without writing, failing as the write would. With kLinksOnTheWay only
  // the walk to it: a link the run may not follow (a run as root follows
  // none another user owns). With kEverything also a folder on the way that
  // is not there ("Path not found.", naming it), a folder, device or pipe
  // in the file's place (75), a file the run may not write, and a folder
  // that would not take the new file for the user the run acts as (70,
  // named as a write names it). A link at the name itself is followed, or
  // with linkReplaced taken as the name (as a copy and a log take it). A
  // layer checks what its system lets it see without writing.
  enum class WriteCheck { kLinksOnTheWay, kEverything };
  virtual void CheckWrite(std::string_view name, WriteCheck check,
                          bool linkReplaced = false,
                          Where where = Where::Here()) = 0;
  virtual void Remove(std::string_view name, Where where = Where::Here()) = 0;
  // Player-file deletion (PlayerFiles); keep names the score file and its
  // bulletins.
  virtual std::unique_ptr<PlayerFiles> PlayerFilesKeeping(
      const std::vector<std::string>& keep) = 0;
  // The names of the regular files (links followed) in the folder a name
  // stands for that wanted picks, as the folder holds them: at most most,
  // from at most its first lookAt entries, so that a folder of thousands
  // costs no more than that. Opens no file, and never fails: a folder that
  // cannot be read holds none.
  virtual std::vector<std::string> RegularFilesIn(
      std::string_view folder,
      const std::function<bool(std::string_view)>& wanted, size_t most,
      size_t lookAt) = 0;
};

}  // namespace mq
