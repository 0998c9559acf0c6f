#include "platform/posix/player_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "doorlib/text.h"
#include "platform/posix/descriptor.h"

namespace mq {
namespace {

std::string UpperCased(std::string_view text) {
  std::string upper(text);
  UpperText(upper);
  return upper;
}

// The names of one folder, looked up ignoring case: read once.
class FolderIndex {
 public:
  explicit FolderIndex(int folder) {
    int fd = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* dir = fd < 0 ? nullptr : ::fdopendir(fd);
    if (!dir) {
      if (fd >= 0) ::close(fd);
      return;
    }
    while (struct dirent* entry = ::readdir(dir)) {
      names_[UpperCased(entry->d_name)].emplace_back(entry->d_name);
    }
    ::closedir(dir);
  }
  // The name as it is on disk; the name as given where none or two match.
  std::string Find(const std::string& name) const {
    auto it = names_.find(UpperCased(name));
    if (it == names_.end()) return name;
    return MatchingName(name, it->second).value_or(name);
  }
  void Forget(const std::string& name) {
    auto it = names_.find(UpperCased(name));
    if (it != names_.end()) std::erase(it->second, name);
  }

 private:
  std::unordered_map<std::string, std::vector<std::string>> names_;
};

// True when name in the folder (the folder itself for "") is where another
// mount begins: a bind mount, or another file system mounted there. Linux
// 5.8 and later say so of the entry itself; elsewhere a device other than
// that of the folder above tells, which misses a bind mount of the same
// file system.
bool IsMountRoot(int folder, const char* name) {
#ifdef STATX_ATTR_MOUNT_ROOT
  struct statx entry {};
  if (::statx(
          folder, name,
          AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT | (*name ? 0 : AT_EMPTY_PATH),
          STATX_BASIC_STATS, &entry) == 0 &&
      (entry.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT)) {
    return (entry.stx_attributes & STATX_ATTR_MOUNT_ROOT) != 0;
  }
#endif
  struct stat child {
  }, above{};
  bool read = *name ? ::fstatat(folder, name, &child, AT_SYMLINK_NOFOLLOW) == 0
                    : ::fstat(folder, &child) == 0;
  if (!read || ::fstatat(folder, *name ? "." : "..", &above, 0) != 0) {
    return false;
  }
  return child.st_dev != above.st_dev;
}

Removal RemovalFor(int errorNumber) {
  switch (errorNumber) {
    case ENOENT:
      return Removal::kNotFound;
    case ELOOP:    // a link where a folder was to be
    case ENOTDIR:  // a file, or a link that O_NOFOLLOW would not follow
      return Removal::kOutsideTree;
    case ENAMETOOLONG:
      return Removal::kNameTooLong;
    default:
      return Removal::kRefusedBySystem;
  }
}

class PosixWalk : public FolderWalk {
 public:
  std::optional<Removal> Start(const PlayerFileWay& way) override {
    // The walk starts at the current folder, or at the folder a mapped
    // drive stands for (the sysop's own setting, so a link there is
    // followed), and goes down through held folders only.
    const StartFolder& start = StartAt(way.driveFolder.value_or("."));
    if (start.fd.get() < 0) return RemovalFor(start.error);
    folder_.Reset(::dup(start.fd.get()));
    if (folder_.get() < 0) return RemovalFor(errno);
    return std::nullopt;
  }

  std::optional<Removal> Enter(const std::string& name) override {
    std::string found = IndexOf(folder_.get()).Find(name);
    int next = ::openat(folder_.get(), found.c_str(),
                        O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (next < 0) return RemovalFor(errno);
    folder_.Reset(next);
    if (IsMountRoot(folder_.get(), "")) return Removal::kBehindMount;
    return std::nullopt;
  }

  FoundEntry Look(const std::string& name) override {
    FoundEntry found;
    index_ = &IndexOf(folder_.get());
    last_ = index_->Find(name);
    found.onDisk = last_;
    struct stat info {
    }, at{};
    if (::fstatat(folder_.get(), last_.c_str(), &info, AT_SYMLINK_NOFOLLOW) !=
        0) {
      found.missing = errno == ENOTDIR ? Removal::kNotFound : RemovalFor(errno);
      return found;
    }
    found.regular = S_ISREG(info.st_mode);
    found.behindMount =
        found.regular && IsMountRoot(folder_.get(), last_.c_str());
    if (::fstat(folder_.get(), &at) != 0) found.missing = RemovalFor(errno);
    found.file = IdOf(info);
    found.folder = IdOf(at);
    return found;
  }

  Removal Unlink() override {
    if (::unlinkat(folder_.get(), last_.c_str(), 0) != 0) {
      return errno == ENOENT ? Removal::kNotFound : Removal::kRefusedBySystem;
    }
    index_->Forget(last_);
    return Removal::kRemoved;
  }

 private:
  // A folder a walk starts in, opened once a run and held: fd -1, with the
  // errno of the open, when it could not be opened.
  struct StartFolder {
    Descriptor fd;
    int error = 0;
  };
  const StartFolder& StartAt(const std::string& path) {
    auto it = starts_.find(path);
    if (it == starts_.end()) {
      StartFolder start;
      start.fd.Reset(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
      start.error = errno;
      it = starts_.emplace(path, std::move(start)).first;
    }
    return it->second;
  }

  FolderIndex& IndexOf(int folder) {
    struct stat info {};
    std::pair<dev_t, ino_t> identity{};
    if (::fstat(folder, &info) == 0) identity = {info.st_dev, info.st_ino};
    auto it = indexes_.find(identity);
    if (it == indexes_.end()) it = indexes_.emplace(identity, folder).first;
    return it->second;
  }

  std::map<std::string, StartFolder> starts_;
  std::map<std::pair<dev_t, ino_t>, FolderIndex> indexes_;
  Descriptor folder_;             // the folder the walk has reached
  FolderIndex* index_ = nullptr;  // its names
  std::string last_;              // the entry Look found there
};

}  // namespace

std::unique_ptr<FolderWalk> PosixFolderWalk() {
  return std::make_unique<PosixWalk>();
}

}  // namespace mq
