#define _GNU_SOURCE 1  // F_OFD_SETLK
#include "doorlib/posix_file_system.h"

#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string>

#include "doorlib/failure.h"

namespace mq {
namespace {

[[noreturn]] void FailWithErrno(int errorNumber) {
  Fail(CodeForErrno(errorNumber), 0);
}

// ENOENT when a folder of the path is missing is "Path not found.".
[[noreturn]] void FailOpening(int errorNumber, const std::string& path) {
  if (errorNumber == ENOENT) {
    std::string folder = path.substr(0, path.find_last_of('/') + 1);
    struct stat info {};
    if (!folder.empty() && ::stat(folder.c_str(), &info) != 0) {
      Fail(code::kPathNotFound, 0);
    }
  }
  FailWithErrno(errorNumber);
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

class PosixInput : public InputFile {
 public:
  explicit PosixInput(int fd) : fd_(fd) {}
  size_t Read(char* buffer, size_t size) override {
    for (;;) {
      ssize_t got = ::read(fd_.get(), buffer, size);
      if (got >= 0) return static_cast<size_t>(got);
      if (errno != EINTR) FailWithErrno(errno);
    }
  }

 private:
  Descriptor fd_;
};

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

mode_t NewFileMode() {
  mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

class PosixReplacement : public Replacement {
 public:
  explicit PosixReplacement(std::string path) : path_(std::move(path)) {
    struct stat info {};
    if (::stat(path_.c_str(), &info) == 0) {
      // Only a regular file is replaced, never a folder or a device.
      if (!S_ISREG(info.st_mode)) Fail(code::kPathFileAccess, 0);
      // Opening for writing is where a read-only file is refused, as the
      // system refuses it for an in-place write.
      int fd = ::open(path_.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
      if (fd < 0) FailOpening(errno, path_);
      target_.Reset(fd);
      mode_ = info.st_mode & 07777;
      owner_ = info.st_uid;
      group_ = info.st_gid;
      hadTarget_ = true;
    } else if (errno != ENOENT) {
      FailOpening(errno, path_);
    }
    std::string pattern = FolderOf(path_) + "/." + BaseOf(path_) + ".mq-XXXXXX";
    int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) FailOpening(errno, path_);
    temp_.Reset(fd);
    tempPath_ = pattern;
    // The new file gets the old one's permission bits, or those a new file
    // gets; without them a door running as another user could be locked
    // out of its own list.
    if (::fchmod(temp_.get(), hadTarget_ ? mode_ : NewFileMode()) != 0) {
      int error = errno;
      Abandon();
      FailWithErrno(error);
    }
    if (hadTarget_ && (owner_ != ::geteuid() || group_ != ::getegid())) {
      // Only the superuser may give a file away; anyone may keep its group.
      if (::fchown(temp_.get(), owner_, group_) != 0) {
        [[maybe_unused]] int ignored = ::fchown(temp_.get(), -1, group_);
      }
    }
  }

  ~PosixReplacement() override {
    if (!committed_) Abandon();
  }

  void Lock() override {
    // Another writer may put a new file in place while this one waits for
    // the lock: the lock is then on a file that no longer has the name, so
    // the name is opened again and locked afresh.
    for (int attempt = 0; attempt < 100; ++attempt) {
      if (target_.get() < 0) {
        int fd = ::open(path_.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
        if (fd < 0 && errno == ENOENT) {
          // Nothing has the name yet, so no one can be writing it; the new
          // file takes the name only if that is still so (see Commit).
          LockWhole(temp_.get());
          return;
        }
        if (fd < 0) FailOpening(errno, path_);
        target_.Reset(fd);
      }
      LockWhole(target_.get());
      struct stat held {
      }, named{};
      if (::fstat(target_.get(), &held) == 0 &&
          ::stat(path_.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
          held.st_ino == named.st_ino) {
        return;
      }
      target_.Reset();  // closing drops the stale lock
    }
    Fail(code::kPermissionDenied, 0);  // replaced again and again: busy
  }

  void Write(std::string_view bytes) override {
    while (!bytes.empty()) {
      ssize_t written = ::write(temp_.get(), bytes.data(), bytes.size());
      if (written < 0) {
        if (errno == EINTR) continue;
        FailWithErrno(errno);
      }
      bytes.remove_prefix(static_cast<size_t>(written));
    }
  }

  void Commit() override {
    if (::fsync(temp_.get()) != 0) FailWithErrno(errno);
    if (temp_.Close() != 0) FailWithErrno(errno);
    if (target_.get() >= 0 || hadTarget_) {
      if (::rename(tempPath_.c_str(), path_.c_str()) != 0) {
        FailWithErrno(errno);
      }
    } else {
      TakeFreeName();
    }
    committed_ = true;
    Descriptor folder(
        ::open(FolderOf(path_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.get() >= 0) ::fsync(folder.get());
    target_.Reset();  // closing the target releases its lock
  }

 private:
  // Puts a new file under a name that had no file, only if it still has
  // none: a file another writer made meanwhile is theirs, and stays.
  void TakeFreeName() {
#ifdef RENAME_NOREPLACE
    if (::renameat2(AT_FDCWD, tempPath_.c_str(), AT_FDCWD, path_.c_str(),
                    RENAME_NOREPLACE) == 0) {
      return;
    }
    if (errno == EEXIST) Fail(code::kPermissionDenied, 0);
    if (errno != EINVAL && errno != ENOSYS) FailWithErrno(errno);
#endif
    // A file system without that rename: a link fails the same way.
    if (::link(tempPath_.c_str(), path_.c_str()) != 0) {
      if (errno == EEXIST) Fail(code::kPermissionDenied, 0);
      FailWithErrno(errno);
    }
    ::unlink(tempPath_.c_str());
  }

  void LockWhole(int fd) {
    struct flock whole {};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    whole.l_start = 0;
    whole.l_len = 0;  // the whole file, however long it grows
#ifdef F_OFD_SETLK
    if (::fcntl(fd, F_OFD_SETLK, &whole) == 0) return;
    if (errno != EINVAL) FailWithErrno(errno);
#endif
    if (::fcntl(fd, F_SETLK, &whole) != 0) FailWithErrno(errno);
  }

  // Removes the temporary file; the target is as it was.
  void Abandon() {
    temp_.Reset();
    if (!tempPath_.empty()) ::unlink(tempPath_.c_str());
    tempPath_.clear();
  }

  std::string path_;
  std::string tempPath_;
  Descriptor temp_;
  Descriptor target_;  // the file being replaced, open for its lock
  bool hadTarget_ = false;
  bool committed_ = false;
  mode_t mode_ = 0;
  uid_t owner_ = 0;
  gid_t group_ = 0;
};

// The file a name stands for: a symbolic link is followed to its target.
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

std::optional<std::string> RealPath(const std::string& path) {
  char real[PATH_MAX];
  if (!::realpath(path.c_str(), real)) return std::nullopt;
  return std::string(real);
}

bool IsInside(const std::string& path, const std::string& folder) {
  if (folder == "/") return true;
  return path == folder || path.rfind(folder + "/", 0) == 0;
}

}  // namespace

PosixFileSystem::PosixFileSystem(DriveMap drives)
    : drives_(std::move(drives)) {}

bool PosixFileSystem::Exists(std::string_view name) {
  std::string path = ResolveDosName(name, drives_);
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::unique_ptr<InputFile> PosixFileSystem::OpenRead(std::string_view name) {
  std::string path = ResolveDosName(name, drives_);
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) FailOpening(errno, path);
  auto input = std::make_unique<PosixInput>(fd);
  struct stat info {};
  if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) FailWithErrno(EISDIR);
  return input;
}

std::unique_ptr<Replacement> PosixFileSystem::OpenReplace(
    std::string_view name) {
  return std::make_unique<PosixReplacement>(
      FollowLink(ResolveDosName(name, drives_)));
}

Removal PosixFileSystem::RemoveContained(std::string_view name) {
  std::string given(name);
  for (char& c : given) {
    if (c == '\\') c = '/';
  }
  if (given.empty() || given.find('\0') != std::string::npos ||
      given.front() == '/') {
    return Removal::kRefused;
  }
  std::string rest = given;
  std::optional<std::string> top;
  if (given.size() >= 2 && given[1] == ':') {
    auto drive = drives_.Directory(given[0]);
    if (!drive) return Removal::kRefused;
    top = RealPath(*drive);
    rest = given.substr(2);
  } else {
    top = RealPath(".");
  }
  if (!top) return Removal::kRefused;
  for (size_t start = 0; start <= rest.size();) {
    size_t slash = rest.find('/', start);
    if (rest.substr(start, slash - start) == "..") return Removal::kRefused;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }

  std::string path;
  try {
    path = ResolveDosName(name, drives_);
  } catch (const Failure&) {
    return Removal::kRefused;
  }
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) {
    return errno == ENOENT || errno == ENOTDIR ? Removal::kMissing
                                               : Removal::kFailed;
  }
  if (!S_ISREG(info.st_mode)) return Removal::kRefused;
  auto folder = RealPath(FolderOf(path));
  if (!folder || !IsInside(*folder, *top)) return Removal::kRefused;
  if (::unlink(path.c_str()) != 0) {
    return errno == ENOENT ? Removal::kMissing : Removal::kFailed;
  }
  return Removal::kRemoved;
}

bool PosixFileSystem::SameFile(std::string_view a, std::string_view b) {
  struct stat first {
  }, second{};
  try {
    return ::stat(ResolveDosName(a, drives_).c_str(), &first) == 0 &&
           ::stat(ResolveDosName(b, drives_).c_str(), &second) == 0 &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
  } catch (const Failure&) {
    return false;
  }
}

void PosixFileSystem::Remove(std::string_view name) {
  std::string path = ResolveDosName(name, drives_);
  if (::unlink(path.c_str()) != 0) FailOpening(errno, path);
}

}  // namespace mq
