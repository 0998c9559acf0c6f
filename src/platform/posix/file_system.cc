// The POSIX file layer (platform/host_file_system.h), keeping the promises
// of doorlib/file_system.h with the protocols of doorlib/ over its
// primitives:
// - a name is found component by component: as a path for a look at it
//   (host_paths.cc), through held folders for every file it opens
//   (held_folders.h);
// - only a regular file is read or replaced: a file is opened without
//   waiting (O_NONBLOCK, so a pipe in its place cannot hang the run) and
//   refused unless fstat says it is regular;
// - the lock (lock.h), the replacement and the append (replacement.h), the
//   owner and permissions a new file keeps (file_access.h); a symbolic link
//   at a name written is followed and the file it names replaced, but for
//   the list's backup and the log;
// - a folder is flushed with fsync on the held folder (opened for reading
//   where it is held only to be passed through); EINVAL, EBADF and ENOTSUP,
//   from the open or the flush, say that the file system does not flush
//   folders.
#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "doorlib/folder_flush.h"
#include "platform/host_file_system.h"
#include "platform/host_paths.h"
#include "platform/posix/descriptor.h"
#include "platform/posix/errors.h"
#include "platform/posix/held_folders.h"
#include "platform/posix/host_paths.h"
#include "platform/posix/lock.h"
#include "platform/posix/player_files.h"
#include "platform/posix/replacement.h"

namespace mq {

struct HostFileSystem::Held {
  explicit Held(const DriveMap& drives) : folders(drives) {}
  HeldFolders folders;
};

namespace {

// The file a path stands for: a symbolic link is followed to its target.
std::string FollowLink(const std::string& path) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
    return path;
  }
  char real[PATH_MAX];
  if (::realpath(path.c_str(), real)) return real;
  char target[PATH_MAX];
  ssize_t length = ::readlink(path.c_str(), target, sizeof target - 1);
  if (length <= 0) return path;
  std::string linked(target, static_cast<size_t>(length));
  if (linked.front() == '/') return linked;
  return FolderOf(path) + "/" + linked;
}

// A name's host path, and the name as messages give it: as given, and its
// path made absolute, so that a message shows where the file is (a
// relative name follows the current folder).
struct Named {
  std::string path;
  FileRef file;
};

Named NamedPath(std::string_view name, const DriveMap& drives, Where where) {
  Named named{HostPath(name, drives, where), {std::string(name), ""}};
  named.file.resolved = FullPath(named.path);
  return named;
}

// The folder of a name, held, to be flushed; nullptr where it was not
// reached.
class HeldFolderToFlush : public FolderToFlush {
 public:
  HeldFolderToFlush(HeldFolder* folder, FileRef file)
      : FolderToFlush(std::move(file)), folder_(folder) {}
  std::optional<FileId> Identity() override {
    return folder_ ? folder_->Identity() : std::nullopt;
  }
  FlushOutcome Flush() override {
    int fd = folder_ ? folder_->Readable() : -1;
    if (fd >= 0 && ::fsync(fd) == 0) return FlushOutcome::kFlushed;
    if (folder_ && (errno == EINVAL || errno == EBADF || errno == ENOTSUP)) {
      return FlushOutcome::kNotFlushedHere;
    }
    return FlushOutcome::kFailed;
  }

 private:
  HeldFolder* folder_;
};

}  // namespace

HostFileSystem::HostFileSystem(DriveMap drives)
    : drives_(std::move(drives)), held_(std::make_unique<Held>(drives_)) {}

HostFileSystem::~HostFileSystem() = default;

std::string HostFileSystem::Resolve(std::string_view name, Where where) {
  return NamedPath(name, drives_, where).file.resolved;
}

// A name that is no link stands for what the look at it found, in the
// folder that holds the name: one look at the name (the one that found it,
// where that was a look) and one at its folder. A link is followed.
NameFacts HostFileSystem::Identify(std::string_view name) {
  NameFacts facts;
  facts.path = std::string(name);
  struct stat seen {};
  bool there = false;
  std::string named;
  try {
    named = HostPathSeen(name, drives_, seen, there);
  } catch (const Failure&) {
    return facts;
  }
  if (!there) there = ::lstat(named.c_str(), &seen) == 0;
  struct stat info {};
  const bool folderSeen = ::stat(FolderOf(named).c_str(), &info) == 0;
  if (folderSeen) facts.folderOwner = info.st_uid;
  std::string target = named;
  if (there && S_ISLNK(seen.st_mode)) {
    facts.linkOwner = seen.st_uid;
    target = FollowLink(named);
    if (::stat(target.c_str(), &info) == 0) {
      facts.file = IdOf(info);
      facts.fileOwner = info.st_uid;
    }
    if (::stat(FolderOf(target).c_str(), &info) == 0) {
      facts.folder = IdOf(info);
    }
  } else {
    if (there) {
      facts.file = IdOf(seen);
      facts.fileOwner = seen.st_uid;
    }
    if (folderSeen) facts.folder = IdOf(info);
  }
  facts.base = BaseOf(target);
  facts.path = FullPath(target);
  return facts;
}

bool HostFileSystem::Exists(std::string_view name, Where where) {
  struct stat info {};
  bool seen = false;
  const std::string path = HostPathSeen(name, drives_, info, seen, where);
  // What the walk found is there, unless it is a link, which is followed.
  if (seen && !S_ISLNK(info.st_mode)) return true;
  if (::stat(path.c_str(), &info) == 0) return true;
  if (errno == ENOENT) return false;
  FailWithErrno(errno, {std::string(name), FullPath(path)}, where);
}

std::unique_ptr<InputFile> HostFileSystem::OpenRead(std::string_view name,
                                                    Where where) {
  HeldName held = held_->folders.Place(name, AtTheName::kFollowLink, where);
  struct stat info {};
  int fd = held.Open(O_RDONLY, where, &info);
  if (fd < 0) FailWithErrno(errno, held.file, where);
  return std::make_unique<PosixInput>(
      Descriptor(fd), held.file,
      OpenedFacts{IdOf(info), static_cast<uint64_t>(info.st_size)});
}

std::unique_ptr<LockedFile> HostFileSystem::OpenLocked(std::string_view name,
                                                       Where where) {
  return std::make_unique<PosixLock>(
      held_->folders.Place(name, AtTheName::kFollowLink, where), false, where);
}

std::unique_ptr<FileLock> HostFileSystem::OpenReadLocked(std::string_view name,
                                                         Where where) {
  return std::make_unique<PosixLock>(
      held_->folders.Place(name, AtTheName::kFollowLink, where), true, where);
}

std::unique_ptr<Replacement> HostFileSystem::Replace(std::string_view name,
                                                     IfMadeMeanwhile ifMade,
                                                     Where where) {
  return PosixReplacement::Unlocked(
      held_->folders.Place(name, AtTheName::kFollowLink, where), ifMade, where);
}

std::unique_ptr<Replacement> HostFileSystem::ReplaceCopy(
    std::string_view name, std::string_view original, Where where) {
  HeldName held = held_->folders.Place(name, AtTheName::kTakeAsName, where);
  auto [from, source] = NamedPath(original, drives_, where);
  Original old;
  old.path = FollowLink(from);
  old.given = source.given;
  if (::stat(old.path.c_str(), &old.info) != 0) {
    FailOpening(errno, source, where);
  }
  if (!S_ISREG(old.info.st_mode)) Fail(code::kPathFileAccess, source, where);
  return PosixReplacement::CopyOf(std::move(old), std::move(held), where);
}

// A log is made where it is missing, the folder's owner's and group's (so
// that a log a run as root makes in the door's folder stays the door's to
// write, and one in /var/log root's); one that is there is appended to only
// when it has no other name (a hard link could make a root run write into
// any file).
std::unique_ptr<AppendFile> HostFileSystem::OpenAppend(std::string_view name,
                                                       Where where) {
  HeldName held = held_->folders.Place(name, AtTheName::kTakeAsName, where);
  struct stat info {};
  int fd = held.Open(O_WRONLY | O_APPEND | O_CREAT | O_EXCL, where, &info);
  const bool made = fd >= 0;
  if (!made && errno == EEXIST) {
    fd = held.Open(O_WRONLY | O_APPEND, where, &info);
  }
  if (fd < 0) FailWithErrno(errno, held.file, where);
  Descriptor log(fd);
  if (!made && info.st_nlink > 1) {
    throw Failure::Of(code::kPermissionDenied, held.file, where)
        .Noting(held.file.resolved + " has other names (hard links).");
  }
  struct stat folder {};
  if (made && ::geteuid() == 0 && ::fstatat(held.at(), ".", &folder, 0) == 0 &&
      (folder.st_uid != info.st_uid || folder.st_gid != info.st_gid)) {
    // Should the system refuse, the log stays root's, as it was made.
    [[maybe_unused]] int given = ::fchown(fd, folder.st_uid, folder.st_gid);
  }
  return std::make_unique<PosixAppend>(std::move(log), std::move(held.file));
}

void HostFileSystem::SyncFolders(const std::vector<std::string>& names,
                                 Where where) {
  FlushEachFolderOnce(
      names,
      [&](const std::string& name, Where at) {
        HeldName held = held_->folders.Find(name, AtTheName::kFollowLink, at);
        return std::make_unique<HeldFolderToFlush>(
            held.error ? nullptr : held.folder, std::move(held.file));
      },
      where);
}

void HostFileSystem::CheckWrite(std::string_view name, WriteCheck check,
                                bool linkReplaced, Where where) {
  const AtTheName atTheName =
      linkReplaced ? AtTheName::kTakeAsName : AtTheName::kFollowLink;
  if (check == WriteCheck::kLinksOnTheWay) {
    held_->folders.Find(name, atTheName, where);
    return;
  }
  HeldName held = held_->folders.Place(name, atTheName, where);
  if (held.present && !S_ISREG(held.seen.st_mode) &&
      !(linkReplaced && S_ISLNK(held.seen.st_mode))) {
    Fail(code::kPathFileAccess, held.file, where);
  }
  if (held.present && S_ISREG(held.seen.st_mode) &&
      ::faccessat(held.at(), held.base.c_str(), W_OK,
                  AT_EACCESS | AT_SYMLINK_NOFOLLOW) != 0) {
    FailWriting(errno, false, held.FolderPath(), held.file, where, &held.seen);
  }
  // The new file is made in the folder, whether a file has the name or not.
  if (::faccessat(held.at(), ".", W_OK | X_OK, AT_EACCESS) != 0) {
    FailWriting(errno, true, held.FolderPath(), held.file, where);
  }
}

void HostFileSystem::Remove(std::string_view name, Where where) {
  auto [path, file] = NamedPath(name, drives_, where);
  if (::unlink(path.c_str()) != 0) FailOpening(errno, file, where);
}

std::unique_ptr<PlayerFiles> HostFileSystem::PlayerFilesKeeping(
    const std::vector<std::string>& keep) {
  return std::make_unique<WalkedPlayerFiles>(drives_, KeepSetOf(*this, keep),
                                             PosixFolderWalk());
}

}  // namespace mq
