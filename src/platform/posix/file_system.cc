#define _GNU_SOURCE 1  // F_OFD_SETLK, renameat2
// The POSIX file layer (platform/host_file_system.h), keeping the promises
// of doorlib/file_system.h this way:
// - a name is found component by component (host_paths.cc);
// - only a regular file is read or replaced: a file is opened without
//   waiting (O_NONBLOCK, so a pipe in its place cannot hang the run) and
//   refused unless fstat says it is regular;
// - a replacement writes a temporary file beside the target (mkostemp, the
//   four ending signals held back until it is registered for removal),
//   syncs it and renames it over the target; the new file keeps the old
//   one's owner, group, permission bits, set-id bits and POSIX access
//   control list, or the run stops before the rename (Refuse); a symbolic
//   link is followed and the file it names replaced. A name that had no
//   file is taken with renameat2(RENAME_NOREPLACE), or a link where the
//   file system lacks it, so a file another writer made meanwhile is seen;
// - a copy (the list's backup) is written as a replacement is, but takes
//   the original's owner, mode and access list, read by its path: another
//   descriptor of a file locked the classic way, once closed, would let
//   the lock go. It is renamed over whatever has its name, a link too;
// - a log is opened with O_APPEND and O_NOFOLLOW, made where it is missing,
//   and each line goes to it in one write;
// - the lock is an open-file-description write lock (fcntl F_OFD_SETLK, the
//   classic F_SETLK where the system has no such form) on the target
//   itself, waited for in the kernel (F_OFD_SETLKW) under a timer that ends
//   the wait when its time is spent; a read lock is the same with F_RDLCK,
//   on the file opened for reading only. A file that does not exist yet is
//   not made empty to be locked (a kill would leave it so);
// - a folder is flushed with fsync on the folder opened read-only; EINVAL,
//   EBADF and ENOTSUP, from the open or the flush, say that the file system
//   does not flush folders.
#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <limits.h>
#include <pwd.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "doorlib/file_notes.h"
#include "doorlib/temporary_names.h"
#include "platform/file_input.h"
#include "platform/host_file_system.h"
#include "platform/host_paths.h"
#include "platform/posix/descriptor.h"
#include "platform/posix/errors.h"
#include "platform/posix/player_files.h"
#include "platform/posix/signals.h"

namespace mq {
namespace {

[[noreturn]] void FailWithErrno(int errorNumber, const FileRef& file,
                                Where where) {
  Fail(CodeForErrno(errorNumber), file, where);
}

// ENOENT when a folder of the path is missing is "Path not found.".
[[noreturn]] void FailOpening(int errorNumber, const FileRef& file,
                              Where where) {
  struct stat info {};
  if (errorNumber == ENOENT &&
      ::stat(FolderOf(file.resolved).c_str(), &info) != 0) {
    Fail(code::kPathNotFound, file, where);
  }
  FailWithErrno(errorNumber, file, where);
}

// Opens a file without waiting on it (a pipe put in its place would hang an
// ordinary open; one that O_CREAT makes has a new file's permissions),
// makes sure it is a regular file, then lets its reads and
// writes block again. -1 with errno set when the open fails; a file that is
// not regular is "Path/File access error.".
int OpenRegular(const std::string& path, int flags, const FileRef& file,
                Where where) {
  int fd =
      ::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0666);
  if (fd < 0) return -1;
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    Fail(code::kPathFileAccess, file, where);
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

size_t ReadAt(int fd, uint64_t at, char* buffer, size_t size,
              const FileRef& file, Where where) {
  for (;;) {
    ssize_t got = ::pread(fd, buffer, size, static_cast<off_t>(at));
    if (got >= 0) return static_cast<size_t>(got);
    if (errno != EINTR) FailWithErrno(errno, file, where);
  }
}

using PosixInput = FileInput<Descriptor, ReadAt>;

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

mode_t NewFileMode() {
  mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// "user NAME (uid N)", or the number alone for a user without an account.
std::string UserNamed(uid_t uid) {
  std::vector<char> buffer(16384);
  struct passwd entry {};
  struct passwd* found = nullptr;
  std::string number = "uid " + std::to_string(uid);
  if (::getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) != 0 ||
      !found) {
    return number;
  }
  return "user " + std::string(found->pw_name) + " (" + number + ")";
}

// "NAME (gid N)", or the number alone for a group without an entry.
std::string GroupNamed(gid_t gid) {
  std::vector<char> buffer(16384);
  struct group entry {};
  struct group* found = nullptr;
  std::string number = "gid " + std::to_string(gid);
  if (::getgrgid_r(gid, &entry, buffer.data(), buffer.size(), &found) != 0 ||
      !found) {
    return number;
  }
  return std::string(found->gr_name) + " (" + number + ")";
}

// A file at path that could not be opened for writing, or whose new file
// could not be made beside it. Where its folder refused the new file (no
// permission to write there), or its file system is read-only, the file is
// not at fault: the report names the folder and the user the run acts as.
[[noreturn]] void FailWriting(int error, bool making, const std::string& path,
                              const FileRef& file, Where where) {
  bool readOnly = error == EROFS;
  if (!readOnly && !(making && (error == EACCES || error == EPERM))) {
    FailOpening(error, file, where);
  }
  throw Failure::Of(CodeForErrno(error), file, where)
      .Noting(FolderRefusedNote(FullPath(FolderOf(path)),
                                UserNamed(::geteuid()), readOnly));
}

double MonotonicSeconds() {
  struct timespec now {};
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec) +
         static_cast<double>(now.tv_nsec) / 1e9;
}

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
// until on the monotonic clock; 0: one try. The kernel gives it to whichever
// waiter it wakes first, so a waiter has a fair chance among door nodes
// that lock back to back, where one that tried now and then would have
// almost none. The wait ends only when its time is spent: a signal that
// breaks it off, the timer's or another, is waited through.
void LockWhole(int fd, short type, double until, const FileRef& file,
               Where where) {
  std::optional<WaitTimer> timer;
  if (until > 0) timer.emplace();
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
    error = TryLock(fd, type, until > 0);
    if (error == 0) return;
    if (error != EINTR || !timer) break;
  }
  if (error == EAGAIN || error == EACCES) {
    throw Failure::HeldElsewhere(CodeForErrno(error), file, where);
  }
  FailWithErrno(error, file, where);
}

// A write lock, or with shared set a read lock on the file opened for
// reading only (as a read lock, it is never asked to replace the file).
class PosixLock : public LockedFile {
 public:
  PosixLock(std::string path, FileRef file, bool shared, Where where)
      : path_(std::move(path)), file_(std::move(file)), shared_(shared) {
    struct stat info {};
    if (::stat(path_.c_str(), &info) == 0) {
      // Only a regular file is replaced, never a folder or a device.
      if (!S_ISREG(info.st_mode)) Fail(code::kPathFileAccess, file_, where);
    } else if (errno != ENOENT) {
      FailOpening(errno, file_, where);
    }
  }

  void Lock(double waitSeconds, Where where) override {
    double until = waitSeconds > 0 ? MonotonicSeconds() + waitSeconds : 0;
    // Another writer may put a new file in place while this one waits for
    // the lock: the lock is then on a file that no longer has the name, so
    // the name is opened again and locked afresh, within the same time.
    // Door nodes that write back to back can replace the file hundreds of
    // times in that time, so only a lock with no time to wait gives up on
    // a count of reopenings; a wait gives up when its time is spent.
    for (int attempt = 0;
         attempt < 100 || (until > 0 && MonotonicSeconds() < until);
         ++attempt) {
      if (fd_.get() < 0) {
        int fd = OpenRegular(path_, shared_ ? O_RDONLY : O_RDWR, file_, where);
        if (fd < 0 && errno == ENOENT) {
          struct stat named {};
          // Nothing has the name, so no one can be writing it; the new file
          // takes the name only if that is still so (see Commit).
          if (::stat(path_.c_str(), &named) != 0 && errno == ENOENT) return;
          continue;  // a file came meanwhile
        }
        // Opening for writing is where a read-only file is refused, as the
        // system refuses it for an in-place write; that is never retried.
        if (fd < 0 && shared_) FailOpening(errno, file_, where);
        if (fd < 0) FailWriting(errno, false, path_, file_, where);
        fd_.Reset(fd);
      }
      LockWhole(fd_.get(), shared_ ? F_RDLCK : F_WRLCK, until, file_, where);
      struct stat held {
      }, named{};
      if (::fstat(fd_.get(), &held) == 0 &&
          ::stat(path_.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
          held.st_ino == named.st_ino) {
        return;
      }
      fd_.Reset();  // closing drops the stale lock
    }
    Fail(code::kPermissionDenied, file_, where);  // replaced again and again
  }

  std::unique_ptr<InputFile> Read(Where where) override {
    if (fd_.get() < 0) Fail(code::kFileNotFound, file_, where);
    return std::make_unique<PosixInput>(fd_.get(), file_);
  }

  // The lock's open file goes with the replacement.
  std::unique_ptr<Replacement> Replace(IfMadeMeanwhile ifMade,
                                       Where where) override;

 private:
  std::string path_;
  FileRef file_;
  bool shared_;
  Descriptor fd_;
};

// The file whose owner, group, permission bits and access control list a
// new file takes: the file it replaces, open, or the original of a copy,
// by its path; named as given in the notes of a refusal.
struct Original {
  struct stat info {};
  int fd = -1;
  std::string path;  // where fd is -1
  std::string given;

  // Its access control list, as fgetxattr gives it.
  ssize_t AccessList(char* list, size_t size) const {
    return fd >= 0 ? ::fgetxattr(fd, kAccessList, list, size)
                   : ::getxattr(path.c_str(), kAccessList, list, size);
  }
  // The POSIX access control list, and no other attribute (security.* and
  // trusted.* are the system's and the administrator's to set).
  static constexpr char kAccessList[] = "system.posix_acl_access";
};

// Removes the leftovers of earlier runs' temporary files for the file base
// in a folder, by the rule of IsLeftoverToClear.
void RemoveLeftovers(const std::string& folder, const std::string& base,
                     bool lockHeld) {
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return;
  time_t now = ::time(nullptr);
  while (struct dirent* entry = ::readdir(dir)) {
    if (!IsTemporaryNameOf(entry->d_name, base)) continue;
    struct stat info {};
    if (::fstatat(::dirfd(dir), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) !=
        0) {
      continue;
    }
    if (IsLeftoverToClear(S_ISREG(info.st_mode),
                          static_cast<double>(now - info.st_mtime), lockHeld)) {
      ::unlinkat(::dirfd(dir), entry->d_name, 0);
    }
  }
  ::closedir(dir);
}

class PosixReplacement : public Replacement {
 public:
  // Under a lock when one is given: the locked file, or -1 for a name that
  // had none.
  PosixReplacement(std::optional<Descriptor> lock, std::string path,
                   FileRef file, IfMadeMeanwhile ifMade, Where where)
      : lock_(std::move(lock)),
        path_(std::move(path)),
        file_(std::move(file)),
        ifMade_(ifMade) {
    Original old;
    old.given = file_.given;
    Descriptor target;  // the old file, when no lock holds it open
    old.fd = lock_ ? lock_->get() : -1;
    if (lock_) {
      hadTarget_ = old.fd >= 0 && ::fstat(old.fd, &old.info) == 0;
    } else if (::stat(path_.c_str(), &old.info) == 0) {
      // Opening for writing is where a read-only file is refused, as the
      // system refuses it for an in-place write.
      target.Reset(OpenRegular(path_, O_WRONLY, file_, where));
      if (target.get() < 0) FailWriting(errno, false, path_, file_, where);
      old.fd = target.get();
      hadTarget_ = ::fstat(old.fd, &old.info) == 0;
    } else if (errno != ENOENT) {
      FailOpening(errno, file_, where);
    }
    MakeTemporary(hadTarget_ && lock_, where);
    if (hadTarget_) {
      KeepAccess(old, where);
    } else if (::fchmod(temp_.get(), NewFileMode()) != 0) {
      FailAbandoning(errno, where);
    }
  }

  // A copy of original, to be put in place at path over whatever has that
  // name; a link there is replaced, not followed.
  PosixReplacement(const Original& original, std::string path, FileRef file,
                   Where where)
      : path_(std::move(path)),
        file_(std::move(file)),
        ifMade_(IfMadeMeanwhile::kReplace),
        hadTarget_(true) {
    struct stat there {};
    if (::lstat(path_.c_str(), &there) == 0 && !S_ISREG(there.st_mode) &&
        !S_ISLNK(there.st_mode)) {
      Fail(code::kPathFileAccess, file_, where);
    }
    MakeTemporary(false, where);
    KeepAccess(original, where);
  }

  ~PosixReplacement() override {
    if (!committed_) Abandon();
  }

  void Write(std::string_view bytes, Where where) override {
    while (!bytes.empty()) {
      ssize_t written = ::write(temp_.get(), bytes.data(), bytes.size());
      if (written < 0) {
        if (errno == EINTR) continue;
        FailWithErrno(errno, file_, where);
      }
      bytes.remove_prefix(static_cast<size_t>(written));
    }
  }

  void Commit(Where where) override {
    if (::fsync(temp_.get()) != 0) FailWithErrno(errno, file_, where);
    if (temp_.Close() != 0) FailWithErrno(errno, file_, where);
    if (hadTarget_ || ifMade_ == IfMadeMeanwhile::kReplace) {
      if (::rename(tempPath_.c_str(), path_.c_str()) != 0) {
        FailWithErrno(errno, file_, where);
      }
    } else {
      TakeFreeName(where);
    }
    committed_ = true;
    ReleaseTemporaryFile(slot_);
    lock_.reset();  // closing the target releases its lock
  }

 private:
  // Puts a new file under a name that had no file, only if it still has
  // none: a file another writer made meanwhile is theirs, and stays.
  void TakeFreeName(Where where) {
#ifdef RENAME_NOREPLACE
    if (::renameat2(AT_FDCWD, tempPath_.c_str(), AT_FDCWD, path_.c_str(),
                    RENAME_NOREPLACE) == 0) {
      return;
    }
    if (errno == EEXIST) Fail(code::kPermissionDenied, file_, where);
    if (errno != EINVAL && errno != ENOSYS) FailWithErrno(errno, file_, where);
#endif
    // A file system without that rename: a link fails the same way.
    if (::link(tempPath_.c_str(), path_.c_str()) != 0) {
      if (errno == EEXIST) Fail(code::kPermissionDenied, file_, where);
      FailWithErrno(errno, file_, where);
    }
    ::unlink(tempPath_.c_str());
  }

  // The temporary file beside the target, made once the leftovers of its
  // earlier temporary files are cleared away.
  void MakeTemporary(bool lockHeld, Where where) {
    std::string folder = FolderOf(path_);
    std::string base = BaseOf(path_);
    RemoveLeftovers(folder, base, lockHeld);
    std::string pattern = folder + "/" + TemporaryPrefix(base) + "XXXXXX";
    // A signal between the making and the holding would leave the file.
    SignalsHeldBack heldBack;
    int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) FailWriting(errno, true, path_, file_, where);
    temp_.Reset(fd);
    tempPath_ = pattern;
    slot_ = HoldTemporaryFile(tempPath_.c_str());
  }

  // The new file gets the old one's owner, group, permission bits and access
  // control list; without them a door running as another user could be
  // locked out of its own list, or others let in. The owner first: changing
  // it clears the set-id bits, which the mode then gives back. Only the
  // superuser may give a file away, so another user's file becomes the
  // writer's; its group, though, must stay, and a set-user-ID bit may not
  // pass to the writer.
  void KeepAccess(const Original& old, Where where) {
    const struct stat& info = old.info;
    struct stat made {};
    if (::fstat(temp_.get(), &made) != 0) FailAbandoning(errno, where);
    bool ownerKept = made.st_uid == info.st_uid;
    if (!ownerKept || made.st_gid != info.st_gid) {
      if (::fchown(temp_.get(), info.st_uid, info.st_gid) == 0) {
        ownerKept = true;
      } else if (made.st_gid != info.st_gid &&
                 ::fchown(temp_.get(), -1, info.st_gid) != 0) {
        Refuse(old.given + " belongs to the group " + GroupNamed(info.st_gid) +
                   ", which " + UserNamed(::geteuid()) +
                   " cannot give the new file.",
               where);
      }
    }
    if ((info.st_mode & S_ISUID) && !ownerKept) {
      Refuse(old.given + " has the set-user-ID bit and belongs to " +
                 UserNamed(info.st_uid) + ": the new file would be " +
                 UserNamed(::geteuid()) + "'s.",
             where);
    }
    if (::fchmod(temp_.get(), info.st_mode & 07777) != 0) {
      FailAbandoning(errno, where);
    }
    if (!CarryAccessList(old)) {
      Refuse(old.given +
                 "'s access control list could not be given to the new file.",
             where);
    }
    // The system drops a set-group-ID bit, without a word, for a writer who
    // is not in the file's group (on a change of mode or of access list).
    if (::fstat(temp_.get(), &made) != 0) FailAbandoning(errno, where);
    if ((info.st_mode & S_ISGID) && !(made.st_mode & S_ISGID)) {
      Refuse(old.given +
                 " has the set-group-ID bit, which the system "
                 "would not give the new file: " +
                 UserNamed(::geteuid()) + " is not in its group " +
                 GroupNamed(info.st_gid) + ".",
             where);
    }
  }

  // The old file's access control list goes to the new file. A file
  // without one, or on a file system without them, gives the new file none,
  // not even the one the folder's default list gave it. False when the list
  // cannot be read or given.
  bool CarryAccessList(const Original& old) {
    std::vector<char> list(256);
    ssize_t size;
    while ((size = old.AccessList(list.data(), list.size())) < 0 &&
           errno == ERANGE) {
      list.resize(list.size() * 4);  // grown meanwhile
    }
    if (size >= 0) {
      return ::fsetxattr(temp_.get(), Original::kAccessList, list.data(),
                         static_cast<size_t>(size), 0) == 0;
    }
    if (errno != ENODATA && errno != ENOTSUP) return false;
    return ::fremovexattr(temp_.get(), Original::kAccessList) == 0 ||
           errno == ENODATA || errno == ENOTSUP;
  }

  // The new file cannot be made as the old one is: it is removed, and the
  // old file stays as it was.
  [[noreturn]] void Refuse(std::string note, Where where) {
    Abandon();
    throw Failure::Of(code::kPermissionDenied, file_, where)
        .Noting(std::move(note))
        .Noting(file_.given + " was left as it was.");
  }

  [[noreturn]] void FailAbandoning(int error, Where where) {
    Abandon();
    FailWithErrno(error, file_, where);
  }

  // Removes the temporary file; the target is as it was.
  void Abandon() {
    temp_.Reset();
    if (!tempPath_.empty()) ::unlink(tempPath_.c_str());
    ReleaseTemporaryFile(slot_);
    tempPath_.clear();
  }

  std::optional<Descriptor> lock_;
  std::string path_;
  FileRef file_;
  std::string tempPath_;
  Descriptor temp_;
  int slot_ = -1;
  IfMadeMeanwhile ifMade_;
  bool hadTarget_ = false;
  bool committed_ = false;
};

std::unique_ptr<Replacement> PosixLock::Replace(IfMadeMeanwhile ifMade,
                                                Where where) {
  return std::make_unique<PosixReplacement>(std::move(fd_), std::move(path_),
                                            std::move(file_), ifMade, where);
}

// A log's line goes in one write at the file's end (O_APPEND), so that the
// lines of runs on several nodes never mix on a local file system.
class PosixAppend : public AppendFile {
 public:
  PosixAppend(Descriptor fd, FileRef file)
      : fd_(std::move(fd)), file_(std::move(file)) {}

  void AppendLine(std::string_view line, Where where) override {
    std::string whole = std::string(line) + "\n";
    ssize_t written;
    do {
      written = ::write(fd_.get(), whole.data(), whole.size());
    } while (written < 0 && errno == EINTR);
    if (written < 0) FailWithErrno(errno, file_, where);
    if (static_cast<size_t>(written) != whole.size()) {
      Fail(code::kDiskFull, file_, where);
    }
  }

 private:
  Descriptor fd_;
  FileRef file_;
};

}  // namespace

HostFileSystem::HostFileSystem(DriveMap drives) : drives_(std::move(drives)) {}

std::string HostFileSystem::Resolve(std::string_view name, Where where) {
  return NamedPath(name, drives_, where).file.resolved;
}

NameFacts HostFileSystem::Identify(std::string_view name) {
  NameFacts facts;
  facts.path = std::string(name);
  const std::optional<std::string> host = HostPathIfAny(name, drives_);
  if (!host) return facts;
  const std::string& named = *host;
  struct stat info {};
  if (::lstat(named.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) {
    facts.linkOwner = info.st_uid;
  }
  if (::stat(FolderOf(named).c_str(), &info) == 0) {
    facts.folderOwner = info.st_uid;
  }
  std::string target = FollowLink(named);
  if (::stat(target.c_str(), &info) == 0) {
    facts.file = IdOf(info);
    facts.fileOwner = info.st_uid;
  }
  if (::stat(FolderOf(target).c_str(), &info) == 0) facts.folder = IdOf(info);
  facts.base = BaseOf(target);
  facts.path = FullPath(target);
  return facts;
}

bool HostFileSystem::Exists(std::string_view name, Where where) {
  auto [path, file] = NamedPath(name, drives_, where);
  struct stat info {};
  if (::stat(path.c_str(), &info) == 0) return true;
  if (errno == ENOENT) return false;
  FailWithErrno(errno, file, where);
}

std::unique_ptr<InputFile> HostFileSystem::OpenRead(std::string_view name,
                                                    Where where) {
  auto [path, file] = NamedPath(name, drives_, where);
  int fd = OpenRegular(path, O_RDONLY, file, where);
  if (fd < 0) FailOpening(errno, file, where);
  return std::make_unique<PosixInput>(Descriptor(fd), file);
}

std::unique_ptr<LockedFile> HostFileSystem::OpenLocked(std::string_view name,
                                                       Where where) {
  auto [named, file] = NamedPath(name, drives_, where);
  std::string path = FollowLink(named);
  return std::make_unique<PosixLock>(std::move(path), std::move(file), false,
                                     where);
}

std::unique_ptr<FileLock> HostFileSystem::OpenReadLocked(std::string_view name,
                                                         Where where) {
  auto [named, file] = NamedPath(name, drives_, where);
  std::string path = FollowLink(named);
  return std::make_unique<PosixLock>(std::move(path), std::move(file), true,
                                     where);
}

std::unique_ptr<Replacement> HostFileSystem::Replace(std::string_view name,
                                                     IfMadeMeanwhile ifMade,
                                                     Where where) {
  auto [named, file] = NamedPath(name, drives_, where);
  return std::make_unique<PosixReplacement>(std::nullopt, FollowLink(named),
                                            std::move(file), ifMade, where);
}

std::unique_ptr<Replacement> HostFileSystem::ReplaceCopy(
    std::string_view name, std::string_view original, Where where) {
  auto [path, file] = NamedPath(name, drives_, where);
  auto [from, source] = NamedPath(original, drives_, where);
  Original old;
  old.path = FollowLink(from);
  old.given = source.given;
  if (::stat(old.path.c_str(), &old.info) != 0) {
    FailOpening(errno, source, where);
  }
  if (!S_ISREG(old.info.st_mode)) Fail(code::kPathFileAccess, source, where);
  return std::make_unique<PosixReplacement>(old, std::move(path),
                                            std::move(file), where);
}

std::unique_ptr<AppendFile> HostFileSystem::OpenAppend(std::string_view name,
                                                       Where where) {
  auto [path, file] = NamedPath(name, drives_, where);
  int fd = OpenRegular(path, O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW, file,
                       where);
  if (fd < 0) FailOpening(errno, file, where);
  return std::make_unique<PosixAppend>(Descriptor(fd), std::move(file));
}

void HostFileSystem::SyncFolders(const std::vector<std::string>& names,
                                 Where where) {
  std::set<std::pair<dev_t, ino_t>> synced;
  for (const std::string& name : names) {
    auto [path, file] = NamedPath(name, drives_, where);
    std::string folder = FolderOf(FollowLink(path));
    struct stat info {};
    if (::stat(folder.c_str(), &info) == 0 &&
        !synced.insert({info.st_dev, info.st_ino}).second) {
      continue;  // flushed already, for an earlier name
    }
    Descriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() >= 0 && ::fsync(fd.get()) == 0) continue;
    // These say that the file system does not flush folders; no failure.
    if (errno != EINVAL && errno != EBADF && errno != ENOTSUP) {
      FailFolderNotFlushed(std::move(file), where);
    }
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
