#define _GNU_SOURCE 1  // F_OFD_SETLK, renameat2
#include "platform/posix/file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>

#include "doorlib/temporary_names.h"
#include "platform/posix/errors.h"

namespace mq {
namespace {

[[noreturn]] void FailWithErrno(int errorNumber, const FileRef& file,
                                Where where) {
  Fail(CodeForErrno(errorNumber), file, where);
}

std::string FolderOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string BaseOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// ENOENT when a folder of the path is missing is "Path not found.".
[[noreturn]] void FailOpening(int errorNumber, const FileRef& file,
                              Where where) {
  if (errorNumber == ENOENT) {
    std::string folder =
        file.resolved.substr(0, file.resolved.find_last_of('/') + 1);
    struct stat info {};
    if (!folder.empty() && ::stat(folder.c_str(), &info) != 0) {
      Fail(code::kPathNotFound, file, where);
    }
  }
  FailWithErrno(errorNumber, file, where);
}

class Descriptor {
 public:
  explicit Descriptor(int fd = -1) : fd_(fd) {}
  ~Descriptor() { Reset(); }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  void Reset(int fd = -1) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
  }
  // Closes and reports the close's own failure (a late write error).
  int Close() {
    int result = fd_ >= 0 ? ::close(fd_) : 0;
    fd_ = -1;
    return result;
  }

 private:
  int fd_;
};

// Reads a descriptor from its start; owns it when told to.
class PosixInput : public InputFile {
 public:
  PosixInput(int fd, FileRef file, bool owned)
      : fd_(fd), file_(std::move(file)), owned_(owned) {}
  ~PosixInput() override {
    if (owned_) ::close(fd_);
  }
  size_t Read(char* buffer, size_t size, Where where) override {
    for (;;) {
      ssize_t got = ::pread(fd_, buffer, size, at_);
      if (got >= 0) {
        at_ += got;
        return static_cast<size_t>(got);
      }
      if (errno != EINTR) FailWithErrno(errno, file_, where);
    }
  }

 private:
  int fd_;
  FileRef file_;
  bool owned_;
  off_t at_ = 0;
};

bool PathExists(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0;
}

std::string Join(const std::string& base, std::string_view component) {
  if (base.empty()) return std::string(component);
  if (base.back() == '/') return base + std::string(component);
  return base + "/" + std::string(component);
}

// The one entry of a folder whose name matches component in any case.
std::optional<std::string> MatchInFolder(const std::string& folder,
                                         std::string_view component) {
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (!dir) return std::nullopt;
  std::optional<std::string> match;
  int matches = 0;
  while (struct dirent* entry = ::readdir(dir)) {
    if (SameIgnoringCase(entry->d_name, component)) {
      match = entry->d_name;
      ++matches;
    }
  }
  ::closedir(dir);
  if (matches != 1) return std::nullopt;
  return match;
}

// The folder a DOS name starts in: "" for the current folder.
std::string StartFolder(const DosName& dos, std::string_view name,
                        Where where) {
  switch (dos.start) {
    case DosName::Start::kCurrentFolder:
      return "";
    case DosName::Start::kRoot:
      return "/";
    case DosName::Start::kDrive:
      break;
  }
  if (!dos.driveFolder) {
    Fail(code::kPathNotFound, {std::string(name), std::string(name)}, where);
  }
  return *dos.driveFolder;
}

// The host path of a DOS name (see file_system.h).
std::string HostPath(std::string_view name, const DriveMap& drives,
                     Where where) {
  DosName dos = ParseDosName(name, drives, where);
  std::string base = StartFolder(dos, name, where);
  bool resolving = true;
  for (const std::string& component : dos.components) {
    std::string exact = Join(base, component);
    if (resolving && !PathExists(exact) && component != "." &&
        component != "..") {
      if (auto match = MatchInFolder(base, component)) {
        base = Join(base, *match);
        continue;
      }
      resolving = false;
    }
    base = std::move(exact);
  }
  return base;
}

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

mode_t NewFileMode() {
  mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// A whole-file write lock: one attempt.
void LockWhole(int fd, const FileRef& file, Where where) {
  struct flock whole {};
  whole.l_type = F_WRLCK;
  whole.l_whence = SEEK_SET;
  whole.l_start = 0;
  whole.l_len = 0;  // the whole file, however long it grows
  int error = 0;
#ifdef F_OFD_SETLK
  if (::fcntl(fd, F_OFD_SETLK, &whole) == 0) return;
  error = errno;
  if (error == EINVAL)
#endif
  {
    if (::fcntl(fd, F_SETLK, &whole) == 0) return;
    error = errno;
  }
  Failure failure{CodeForErrno(error), where, file, false, {}};
  failure.heldElsewhere = error == EAGAIN || error == EACCES;
  throw failure;
}

class PosixLock : public LockedFile {
 public:
  PosixLock(std::string path, FileRef file, Where where)
      : path_(std::move(path)), file_(std::move(file)) {
    struct stat info {};
    if (::stat(path_.c_str(), &info) == 0) {
      // Only a regular file is replaced, never a folder or a device.
      if (!S_ISREG(info.st_mode)) Fail(code::kPathFileAccess, file_, where);
    } else if (errno != ENOENT) {
      FailOpening(errno, file_, where);
    }
  }

  void Lock(Where where) override {
    // Another writer may put a new file in place while this one waits for
    // the lock: the lock is then on a file that no longer has the name, so
    // the name is opened again and locked afresh.
    for (int attempt = 0; attempt < 100; ++attempt) {
      if (fd_.get() < 0) {
        int fd = ::open(path_.c_str(), O_RDWR | O_CLOEXEC | O_NOCTTY);
        if (fd < 0 && errno == ENOENT) {
          struct stat named {};
          // Nothing has the name, so no one can be writing it; the new file
          // takes the name only if that is still so (see Commit).
          if (::stat(path_.c_str(), &named) != 0 && errno == ENOENT) return;
          continue;  // a file came meanwhile
        }
        // Opening for writing is where a read-only file is refused, as the
        // system refuses it for an in-place write; that is never retried.
        if (fd < 0) FailOpening(errno, file_, where);
        fd_.Reset(fd);
      }
      LockWhole(fd_.get(), file_, where);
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
    return std::make_unique<PosixInput>(fd_.get(), file_, false);
  }

  const std::string& path() const { return path_; }
  // The locked file, or -1 when no file has the name.
  int fd() const { return fd_.get(); }

 private:
  std::string path_;
  FileRef file_;
  Descriptor fd_;
};

class PosixReplacement : public Replacement {
 public:
  PosixReplacement(std::unique_ptr<PosixLock> lock, std::string path,
                   FileRef file, Where where)
      : lock_(std::move(lock)), path_(std::move(path)), file_(std::move(file)) {
    struct stat info {};
    if (lock_) {
      hadTarget_ = lock_->fd() >= 0 && ::fstat(lock_->fd(), &info) == 0;
    } else if (::stat(path_.c_str(), &info) == 0) {
      if (!S_ISREG(info.st_mode)) Fail(code::kPathFileAccess, file_, where);
      // Opening for writing is where a read-only file is refused, as the
      // system refuses it for an in-place write.
      Descriptor target(::open(path_.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY));
      if (target.get() < 0) FailOpening(errno, file_, where);
      hadTarget_ = true;
    } else if (errno != ENOENT) {
      FailOpening(errno, file_, where);
    }
    std::string pattern =
        FolderOf(path_) + "/" + TemporaryPrefix(BaseOf(path_)) + "XXXXXX";
    int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) FailOpening(errno, file_, where);
    temp_.Reset(fd);
    tempPath_ = pattern;
    // The new file gets the old one's permission bits, or those a new file
    // gets; without them a door running as another user could be locked
    // out of its own list.
    if (::fchmod(temp_.get(),
                 hadTarget_ ? info.st_mode & 07777 : NewFileMode()) != 0) {
      int error = errno;
      Abandon();
      FailWithErrno(error, file_, where);
    }
    if (hadTarget_ &&
        (info.st_uid != ::geteuid() || info.st_gid != ::getegid())) {
      // Only the superuser may give a file away; anyone may keep its group.
      if (::fchown(temp_.get(), info.st_uid, info.st_gid) != 0) {
        [[maybe_unused]] int ignored = ::fchown(temp_.get(), -1, info.st_gid);
      }
    }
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
    if (hadTarget_) {
      if (::rename(tempPath_.c_str(), path_.c_str()) != 0) {
        FailWithErrno(errno, file_, where);
      }
    } else {
      TakeFreeName(where);
    }
    committed_ = true;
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

  // Removes the temporary file; the target is as it was.
  void Abandon() {
    temp_.Reset();
    if (!tempPath_.empty()) ::unlink(tempPath_.c_str());
    tempPath_.clear();
  }

  std::unique_ptr<PosixLock> lock_;
  std::string path_;
  FileRef file_;
  std::string tempPath_;
  Descriptor temp_;
  bool hadTarget_ = false;
  bool committed_ = false;
};

std::optional<std::string> RealPath(const std::string& path) {
  char real[PATH_MAX];
  if (!::realpath(path.c_str(), real)) return std::nullopt;
  return std::string(real);
}

bool IsInside(const std::string& path, const std::string& folder) {
  if (folder == "/") return true;
  return path == folder || path.rfind(folder + "/", 0) == 0;
}

std::string UpperCased(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = UpperAscii(c);
  return upper;
}

// The names of one folder, looked up ignoring case: read once.
class FolderIndex {
 public:
  explicit FolderIndex(const std::string& folder) {
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!dir) return;
    while (struct dirent* entry = ::readdir(dir)) {
      names_[UpperCased(entry->d_name)].emplace_back(entry->d_name);
    }
    ::closedir(dir);
  }
  // The name as it is on disk: the exact one, else the one match in any
  // case; nullopt for none or two.
  std::optional<std::string> Find(std::string_view name) const {
    auto it = names_.find(UpperCased(name));
    if (it == names_.end()) return std::nullopt;
    for (const std::string& candidate : it->second) {
      if (candidate == name) return candidate;
    }
    if (it->second.size() != 1) return std::nullopt;
    return it->second.front();
  }
  void Forget(const std::string& name) {
    auto it = names_.find(UpperCased(name));
    if (it == names_.end()) return;
    std::erase(it->second, name);
  }

 private:
  std::unordered_map<std::string, std::vector<std::string>> names_;
};

class PosixPlayerFiles : public PlayerFiles {
 public:
  PosixPlayerFiles(const DriveMap& drives, const std::vector<std::string>& keep)
      : drives_(drives) {
    for (const std::string& name : keep) {
      try {
        struct stat info {};
        if (::stat(HostPath(name, drives_, Where::Here()).c_str(), &info) ==
            0) {
          kept_.insert({info.st_dev, info.st_ino});
        }
      } catch (const Failure&) {
        // A name that stands for no file keeps nothing.
      }
    }
  }

  Removal Remove(std::string_view name) override {
    std::optional<DosName> dos;
    try {
      dos = ParseDosName(name, drives_, Where::Here());
    } catch (const Failure&) {
      return Removal::kOutsideTree;
    }
    std::string base;
    if (dos->start == DosName::Start::kRoot) return Removal::kOutsideTree;
    if (dos->start == DosName::Start::kDrive) {
      if (!dos->driveFolder) return Removal::kOutsideTree;
      base = *dos->driveFolder;
    }
    std::optional<std::string> top = RealPath(base.empty() ? "." : base);
    if (!top) return Removal::kOutsideTree;
    for (const std::string& component : dos->components) {
      if (component == "..") return Removal::kOutsideTree;
    }

    std::string folder = base;
    std::string path;
    bool resolving = true;
    for (size_t i = 0; i < dos->components.size(); ++i) {
      const std::string& component = dos->components[i];
      std::string found = component;
      if (resolving && component != ".") {
        if (auto match = IndexOf(folder).Find(component)) {
          found = *match;
        } else {
          resolving = false;
        }
      }
      path = Join(folder, found);
      if (i + 1 < dos->components.size()) folder = path;
    }
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) {
      return errno == ENOENT || errno == ENOTDIR ? Removal::kNotFound
                                                 : Removal::kRefusedBySystem;
    }
    if (!S_ISREG(info.st_mode)) return Removal::kNotRegular;
    if (kept_.count({info.st_dev, info.st_ino}))
      return Removal::kListOrBulletin;
    auto real = RealPath(FolderOf(path));
    if (!real || !IsInside(*real, *top)) return Removal::kOutsideTree;
    if (::unlink(path.c_str()) != 0) {
      return errno == ENOENT ? Removal::kNotFound : Removal::kRefusedBySystem;
    }
    IndexOf(folder).Forget(BaseOf(path));
    return Removal::kRemoved;
  }

 private:
  FolderIndex& IndexOf(const std::string& folder) {
    auto it = indexes_.find(folder);
    if (it == indexes_.end()) it = indexes_.emplace(folder, folder).first;
    return it->second;
  }

  const DriveMap& drives_;
  std::set<std::pair<dev_t, ino_t>> kept_;
  std::unordered_map<std::string, FolderIndex> indexes_;
};

}  // namespace

PosixFileSystem::PosixFileSystem(DriveMap drives)
    : drives_(std::move(drives)) {}

std::string PosixFileSystem::Resolve(std::string_view name, Where where) {
  return HostPath(name, drives_, where);
}

bool PosixFileSystem::Exists(std::string_view name, Where where) {
  std::string path = HostPath(name, drives_, where);
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::unique_ptr<InputFile> PosixFileSystem::OpenRead(std::string_view name,
                                                     Where where) {
  FileRef file{std::string(name), HostPath(name, drives_, where)};
  int fd = ::open(file.resolved.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) FailOpening(errno, file, where);
  auto input = std::make_unique<PosixInput>(fd, file, true);
  struct stat info {};
  if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
    FailWithErrno(EISDIR, file, where);
  }
  return input;
}

std::unique_ptr<LockedFile> PosixFileSystem::OpenLocked(std::string_view name,
                                                        Where where) {
  FileRef file{std::string(name), HostPath(name, drives_, where)};
  std::string path = FollowLink(file.resolved);
  return std::make_unique<PosixLock>(std::move(path), std::move(file), where);
}

std::unique_ptr<Replacement> PosixFileSystem::Replace(
    std::string_view name, std::unique_ptr<LockedFile> lock, Where where) {
  FileRef file{std::string(name), HostPath(name, drives_, where)};
  std::unique_ptr<PosixLock> held(static_cast<PosixLock*>(lock.release()));
  std::string path = held ? held->path() : FollowLink(file.resolved);
  return std::make_unique<PosixReplacement>(std::move(held), std::move(path),
                                            std::move(file), where);
}

void PosixFileSystem::SyncFolders(const std::vector<std::string>& names,
                                  Where where) {
  std::set<std::pair<dev_t, ino_t>> synced;
  for (const std::string& name : names) {
    std::string folder = FolderOf(FollowLink(HostPath(name, drives_, where)));
    Descriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    struct stat info {};
    if (fd.get() < 0 || ::fstat(fd.get(), &info) != 0) continue;
    if (!synced.insert({info.st_dev, info.st_ino}).second) continue;
    ::fsync(fd.get());
  }
}

void PosixFileSystem::Remove(std::string_view name, Where where) {
  FileRef file{std::string(name), HostPath(name, drives_, where)};
  if (::unlink(file.resolved.c_str()) != 0) FailOpening(errno, file, where);
}

std::unique_ptr<PlayerFiles> PosixFileSystem::PlayerFilesKeeping(
    const std::vector<std::string>& keep) {
  return std::make_unique<PosixPlayerFiles>(drives_, keep);
}

}  // namespace mq
