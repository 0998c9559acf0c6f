#include "platform/posix/player_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "doorlib/dos_names.h"
#include "doorlib/text.h"
#include "platform/posix/descriptor.h"

namespace mq {
namespace {

// The hash of a name that ignores case, for FolderIndex: eight bytes at a
// time, bit 5 of each cleared (which folds a to z onto A to Z, and a few
// other pairs too; equal hashes are only a first sieve).
size_t HashIgnoringCase(std::string_view name) {
  constexpr uint64_t kFold = 0xdfdfdfdfdfdfdfdfu;
  constexpr uint64_t kMix = 0x9e3779b97f4a7c15u;
  uint64_t hash = name.size();
  while (!name.empty()) {
    uint64_t word = 0;
    size_t part = std::min<size_t>(name.size(), sizeof word);
    std::memcpy(&word, name.data(), part);
    hash = (hash ^ (word & kFold)) * kMix;
    hash ^= hash >> 29;
    name.remove_prefix(part);
  }
  return static_cast<size_t>(hash);
}

// The names of one folder, looked up ignoring case: read once, kept in one
// block of text with an open-addressed table over it, so that neither the
// reading nor a lookup allocates per name.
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
      std::string_view name(entry->d_name);
      names_.push_back({static_cast<uint32_t>(text_.size()),
                        static_cast<uint32_t>(name.size()), false});
      text_ += name;
    }
    ::closedir(dir);
    slots_.assign(std::bit_ceil(names_.size() * 2 + 2), kEmpty);
    for (uint32_t i = 0; i < names_.size(); ++i) {
      size_t slot = HashIgnoringCase(NameAt(i)) & (slots_.size() - 1);
      while (slots_[slot] != kEmpty) slot = (slot + 1) & (slots_.size() - 1);
      slots_[slot] = i;
    }
  }

  // The name as it is on disk: the name itself if the folder has it, else
  // the one name equal to it ignoring case; the name as given where none or
  // two match (MatchingName's rule).
  std::string_view Find(std::string_view name) const {
    std::string_view only;
    int matches = 0;
    bool exact = false;
    Probe(name, [&](uint32_t i) {
      std::string_view candidate = NameAt(i);
      if (names_[i].gone || !SameIgnoringCase(candidate, name)) return true;
      exact = candidate == name;
      only = candidate;
      ++matches;
      return !exact;
    });
    return exact || matches == 1 ? only : name;
  }

  // Drops a name deleted from the folder.
  void Forget(std::string_view name) {
    Probe(name, [&](uint32_t i) {
      if (NameAt(i) == name) names_[i].gone = true;
      return true;
    });
  }

 private:
  static constexpr uint32_t kEmpty = UINT32_MAX;
  struct Name {
    uint32_t at;
    uint32_t size;
    bool gone;
  };
  std::string_view NameAt(uint32_t i) const {
    return std::string_view(text_).substr(names_[i].at, names_[i].size);
  }
  // Calls visit with each name in the run of slots that name's hash leads
  // to, where every name equal to it ignoring case is, until visit returns
  // false.
  template <typename Visit>
  void Probe(std::string_view name, Visit visit) const {
    if (slots_.empty()) return;
    size_t mask = slots_.size() - 1;
    for (size_t slot = HashIgnoringCase(name) & mask; slots_[slot] != kEmpty;
         slot = (slot + 1) & mask) {
      if (!visit(slots_[slot])) return;
    }
  }

  std::string text_;
  std::vector<Name> names_;
  std::vector<uint32_t> slots_;  // indexes into names_, by hash
};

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

// What one look at a name (never following a link) tells: its kind, its
// identity and whether another mount begins there.
struct Sight {
  mode_t mode = 0;
  FileId id;                      // its volume is the device
  std::optional<bool> mountRoot;  // unset: the system does not say
};

// Looks at name in folder ("" for the folder itself); 0, or the errno.
// Linux 5.8 and later say of the entry itself whether a mount begins there;
// elsewhere (and where statx is missing or barred, as in some sandboxes)
// the caller compares devices, which misses a bind mount of the same file
// system.
int LookAt(int folder, const char* name, Sight& sight) {
  int empty = *name ? 0 : AT_EMPTY_PATH;
#ifdef STATX_ATTR_MOUNT_ROOT
  struct statx entry {};
  if (::statx(folder, name, AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT | empty,
              STATX_BASIC_STATS, &entry) == 0) {
    sight.mode = entry.stx_mode;
    sight.id = {makedev(entry.stx_dev_major, entry.stx_dev_minor),
                entry.stx_ino};
    if (entry.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT) {
      sight.mountRoot = (entry.stx_attributes & STATX_ATTR_MOUNT_ROOT) != 0;
    }
    return 0;
  }
  if (errno != ENOSYS && errno != EPERM) return errno;
#endif
  struct stat info {};
  if (::fstatat(folder, name, &info, AT_SYMLINK_NOFOLLOW | empty) != 0) {
    return errno;
  }
  sight.mode = info.st_mode;
  sight.id = IdOf(info);
  return 0;
}

// A folder on the way, opened once and held for the run's walks, with the
// folders opened below it by their names on disk and its own names.
struct HeldFolder {
  Descriptor fd;
  FileId id;
  FolderIndex* index = nullptr;  // its names, once looked up
  std::map<std::string, HeldFolder, std::less<>> below;
};

// Whether another mount begins where sight looked, in a folder on the
// device above: as the system says, else by the device.
bool BehindMount(const Sight& sight, const FileId& above) {
  return sight.mountRoot.value_or(sight.id.volume != above.volume);
}

// Takes fd as a held folder, with its identity: the look at it, or nullopt
// (errno set) when fd could not be looked at.
std::optional<Sight> Hold(int fd, HeldFolder& held) {
  held.fd.Reset(fd);
  Sight own;
  if (int error = LookAt(fd, "", own)) {
    errno = error;
    return std::nullopt;
  }
  held.id = own.id;
  return own;
}

class PosixWalk : public FolderWalk {
 public:
  std::optional<Removal> Start(const PlayerFileWay& way) override {
    // The walk starts at the current folder, or at the folder a mapped
    // drive stands for (the sysop's own setting, so a link there is
    // followed), and goes down through held folders only.
    static const std::string kHere = ".";
    StartFolder& start = StartAt(way.driveFolder ? *way.driveFolder : kHere);
    if (start.folder.fd.get() < 0) return RemovalFor(start.error);
    at_ = &start.folder;
    return std::nullopt;
  }

  // Each walk looks at the folder's name again: a folder held from an
  // earlier walk is gone down into only while that name still stands for
  // it, else the name is opened anew, as on the first walk.
  std::optional<Removal> Enter(const std::string& name) override {
    name_.assign(NamesOf(*at_).Find(name));
    Sight sight;
    if (int error = LookAt(at_->fd.get(), name_.c_str(), sight)) {
      return RemovalFor(error);
    }
    if (!S_ISDIR(sight.mode)) return Removal::kOutsideTree;  // links too
    auto held = at_->below.find(name_);
    if (held != at_->below.end() && held->second.id == sight.id) {
      if (BehindMount(sight, at_->id)) return Removal::kBehindMount;
      at_ = &held->second;
      return std::nullopt;
    }
    int next = ::openat(at_->fd.get(), name_.c_str(),
                        O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (next < 0) return RemovalFor(errno);
    HeldFolder opened;
    std::optional<Sight> own = Hold(next, opened);
    if (!own) return RemovalFor(errno);
    if (BehindMount(*own, at_->id)) return Removal::kBehindMount;
    at_ = &(at_->below[name_] = std::move(opened));
    return std::nullopt;
  }

  FoundEntry Look(const std::string& name) override {
    FoundEntry found;
    name_.assign(NamesOf(*at_).Find(name));
    found.onDisk = name_;
    // Where nothing has the name, the folder and the name still tell one
    // of the run's own files that is not there yet.
    found.folder = at_->id;
    Sight sight;
    if (int error = LookAt(at_->fd.get(), name_.c_str(), sight)) {
      found.missing = error == ENOTDIR ? Removal::kNotFound : RemovalFor(error);
      return found;
    }
    found.regular = S_ISREG(sight.mode);
    found.behindMount = found.regular && BehindMount(sight, at_->id);
    found.file = sight.id;
    return found;
  }

  Removal Unlink() override {
    if (::unlinkat(at_->fd.get(), name_.c_str(), 0) != 0) {
      return errno == ENOENT ? Removal::kNotFound : Removal::kRefusedBySystem;
    }
    if (at_->index) at_->index->Forget(name_);
    return Removal::kRemoved;
  }

  // The system lets a name go from a folder the run may write and search;
  // from a sticky one (such as /tmp) only the file's owner, the folder's or
  // the superuser may take it.
  Removal CheckUnlink() override {
    struct stat folder {
    }, file{};
    int at = at_->fd.get();
    if (::faccessat(at, ".", W_OK | X_OK, AT_EACCESS) != 0 ||
        ::fstat(at, &folder) != 0 ||
        ::fstatat(at, name_.c_str(), &file, AT_SYMLINK_NOFOLLOW) != 0) {
      return Removal::kRefusedBySystem;
    }
    uid_t self = ::geteuid();
    if ((folder.st_mode & S_ISVTX) && self != 0 && file.st_uid != self &&
        folder.st_uid != self) {
      return Removal::kRefusedBySystem;
    }
    if (at_->index) at_->index->Forget(name_);
    return Removal::kRemoved;
  }

 private:
  // A folder a walk starts in, opened once a run and held: fd -1, with the
  // errno of the open, when it could not be opened.
  struct StartFolder {
    HeldFolder folder;
    int error = 0;
  };
  // The names of a folder, read once a run however many ways lead to it.
  FolderIndex& NamesOf(HeldFolder& folder) {
    if (!folder.index) {
      std::pair<uint64_t, uint64_t> identity{folder.id.volume, folder.id.index};
      auto it = indexes_.find(identity);
      if (it == indexes_.end()) {
        it = indexes_.emplace(identity, folder.fd.get()).first;
      }
      folder.index = &it->second;
    }
    return *folder.index;
  }

  StartFolder& StartAt(const std::string& path) {
    auto it = starts_.find(path);
    if (it == starts_.end()) {
      StartFolder start;
      int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      start.error = errno;
      // Where a walk starts is the sysop's choice, a mount or not.
      if (fd >= 0 && !Hold(fd, start.folder)) {
        start.error = errno;
        start.folder.fd.Reset();
      }
      it = starts_.emplace(path, std::move(start)).first;
    }
    return it->second;
  }

  std::map<std::string, StartFolder, std::less<>> starts_;
  std::map<std::pair<uint64_t, uint64_t>, FolderIndex> indexes_;
  HeldFolder* at_ = nullptr;  // the folder the walk has reached
  std::string name_;          // the name last looked up there, as on disk
};

}  // namespace

std::unique_ptr<FolderWalk> PosixFolderWalk() {
  return std::make_unique<PosixWalk>();
}

}  // namespace mq
