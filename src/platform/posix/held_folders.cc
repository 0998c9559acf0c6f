/*
 * Finds DOS names by opening one folder at a time through the descriptor of the folder before it,
 * and keeps each folder opened for later names. HeldFolders::Find drives the Walk over the leading
 * components, looks at the last one in the folder reached, and follows links there if asked; Place
 * turns what stopped it into failures. Child opens or recalls a folder, and a link sends it
 * through ThroughLink and Follow back to Child. One Trip carries the link count and the errors
 * through all of these, while byPath_ outlives the single walk.
 */
#include "platform/posix/held_folders.h"

#include <fcntl.h>
#include <limits.h>
#include <unistd.h>

#include "doorlib/dos_names.h"
#include "doorlib/file_notes.h"
#include "doorlib/name_finding.h"
#include "doorlib/player_files.h"
#include "doorlib/temporary_names.h"
#include "platform/host_paths.h"
#include "platform/posix/accounts.h"
#include "platform/posix/errors.h"
#include "platform/posix/host_paths.h"

namespace mq {
namespace {

// Links followed on one walk before it counts as a loop, as the system's
// own limit.
constexpr int kMostLinks = 40;

// O_NOFOLLOW makes the open fail on a link instead of going through it, so that Child notices the
// link and PassLink is asked first.
constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
// A folder that may be searched but not read is only passed through.
constexpr int kPassFlags = O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

// A link's target; empty where it cannot be read.
std::string LinkTarget(int folder, const std::string& name) {
  char target[PATH_MAX];
  ssize_t length = ::readlinkat(folder, name.c_str(), target, sizeof target);
  // readlinkat cuts a long target short without an error, so a result that fills the buffer may be
  // incomplete and counts as unreadable.
  if (length <= 0 || length >= static_cast<ssize_t>(sizeof target)) return "";
  return std::string(target, static_cast<size_t>(length));
}

}  // namespace

// Must be called before a link is followed. Only a superuser's run is restricted: it goes through
// links that root owns and throws for the rest. The owner judged is that of the link itself, since
// callers look at it with AT_SYMLINK_NOFOLLOW.
void PassLink(const MetLink& link, Where where) {
  const uid_t owner = link.link.st_uid;
  if (::geteuid() != 0 || owner == 0) return;
  const std::string path = FullPath(Join(link.folder.path(), link.name));
  throw Failure::Of(code::kPermissionDenied, {std::string(link.given), path},
                    where)
      .Noting(OtherUsersLinkNote(path, UserNamed(owner),
                                 AccountNameOf(owner).value_or("")));
}

// A descriptor opened with O_PATH cannot list names, so "." is opened through it for reading and
// kept. The result is negative where the folder may not be read, and the next call then tries
// again.
int HeldFolder::Readable() {
  if (fd_.get() >= 0 && !searchOnly_) return fd_.get();
  if (readable_.get() < 0) {
    readable_.Reset(::openat(at(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  }
  return readable_.get();
}

// The names of a held folder are read through its own descriptor, from the
// start each time.
void HeldFolder::ForEachName(const std::function<void(const char*)>& take) {
  // The current folder is held without a descriptor, so it is opened afresh for each listing.
  if (fd_.get() < 0) {
    if (DIR* dir = ::opendir(".")) {
      while (struct dirent* entry = ::readdir(dir)) take(entry->d_name);
      ::closedir(dir);
    }
    return;
  }
  int fd = Readable();
  // The descriptor is kept between calls and the last listing left its position at the end;
  // without the rewind a second listing would find nothing.
  if (fd < 0 || ::lseek(fd, 0, SEEK_SET) != 0) return;
  alignas(struct dirent64) char buffer[32768];
  for (ssize_t got; (got = ::getdents64(fd, buffer, sizeof buffer)) > 0;) {
    // Records vary in length, so d_reclen leads to the next: with records of 24 and 32 bytes, got
    // is 56 and at goes 0, 24, 56.
    for (ssize_t at = 0; at < got;) {
      const auto* entry = reinterpret_cast<const struct dirent64*>(buffer + at);
      take(entry->d_name);
      at += entry->d_reclen;
    }
  }
}

std::vector<std::string> HeldFolder::NamesLike(std::string_view name) {
  std::vector<std::string> like;
  ForEachName([&](const char* entry) {
    if (SameIgnoringCase(entry, name)) like.emplace_back(entry);
  });
  return like;
}

// Read once and then remembered, so names made or removed later do not show. The list is set
// before the reading, so a folder with no such names is not read again either.
const std::vector<std::string>& HeldFolder::TemporaryNames() {
  if (!temporaryNames_) {
    temporaryNames_.emplace();
    ForEachName([&](const char* entry) {
      if (IsTemporaryName(entry)) temporaryNames_->emplace_back(entry);
    });
  }
  return *temporaryNames_;
}

std::optional<FileId> HeldFolder::Identity() {
  struct stat info {};
  bool current = fd_.get() < 0;
  // AT_EMPTY_PATH with an empty name asks about the descriptor itself, which also works for one
  // opened with O_PATH. A failure is not remembered.
  if (!id_ && ::fstatat(at(), current ? "." : "", &info,
                        current ? 0 : AT_EMPTY_PATH) == 0) {
    id_ = IdOf(info);
  }
  return id_;
}

std::string HeldName::FolderPath() const {
  return FullPath(!folder || folder->path().empty() ? "." : folder->path());
}

// Returns -1 with openat's errno where the open fails, but throws where something other than a
// regular file was opened. O_NONBLOCK keeps a pipe from holding up the open, and O_NOFOLLOW
// refuses a link that took the name after Find looked.
int HeldName::Open(int flags, Where where, struct stat* facts) const {
  int fd =
      ::openat(at(), base.c_str(),
               flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0666);
  if (fd < 0) return -1;
  struct stat own {};
  struct stat& info = facts ? *facts : own;
  // Checked on the open descriptor rather than by name, so the facts belong to the very file
  // opened.
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    Fail(code::kPathFileAccess, file, where);
  }
  // The open file status flags as asked, O_NONBLOCK now cleared: the
  // system ignores the access mode and creation flags among them.
  ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  return fd;
}

// The rule's steps over held folders. A component that is there but is no
// folder is found, and the walk goes no farther (ENOTDIR).
class HeldFolders::Walk : public NameSteps {
 public:
  Walk(HeldFolders& held, HeldFolder* start, std::string text, Trip& trip)
      : at(start), text(std::move(text)), held_(held), trip_(trip) {}

  // True with at null means the name exists but is no folder: ENOTDIR is recorded, and every later
  // Enter returns false at once.
  bool Enter(const std::string& name) override {
    if (!at) return false;
    HeldFolder* next = held_.Child(*at, name, trip_);
    if (!next && trip_.tried != ENOTDIR) return false;
    if (!next) trip_.error = ENOTDIR;
    at = next;
    text = Join(text, name);
    return true;
  }
  std::vector<std::string> NamesLike(const std::string& name) override {
    return at ? at->NamesLike(name) : std::vector<std::string>{};
  }
  // The first error stays. For NOPE, then COMET, below /d with no NOPE there, missing becomes
  // /d/NOPE and stays so, while text grows to /d/NOPE/COMET.
  void Pass(const std::string& name) override {
    if (trip_.error == 0) trip_.error = trip_.tried ? trip_.tried : ENOENT;
    if (at && missing.empty() && trip_.error == ENOENT) {
      missing = Join(text, name);
    }
    at = nullptr;
    text = Join(text, name);
  }

  HeldFolder* at;
  std::string text;     // the name's path so far, as HostPath has it
  std::string missing;  // the first folder not there

 private:
  HeldFolders& held_;
  Trip& trip_;
};

// The error returned concerns the way to the name: a file that is absent from a folder that was
// reached leaves error 0 and present false.
HeldName HeldFolders::Find(std::string_view name, AtTheName atTheName,
                           Where where) {
  DosName dos = ParseDosName(name, drives_, where);
  std::string start = StartFolder(dos, name, where);
  Trip trip{name, where};
  HeldFolder* from = &Current();
  if (!start.empty()) {
    from = Follow(start.front() == '/' ? Root() : Current(), start, trip);
    if (!from) trip.error = trip.tried;
  }
  std::string last = std::move(dos.components.back());
  dos.components.pop_back();
  Walk walk(*this, from, std::move(start), trip);
  FindComponents(dos.components, walk);
  HeldName held;
  held.folder = walk.at;
  held.missing = std::move(walk.missing);
  if (held.folder) {
    LookAtTheName(held, last);
  } else {
    held.base = std::move(last);
  }
  std::string path = Join(walk.text, held.base);
  // Set before any link at the name is followed, so reports speak of the name the caller gave and
  // not of the link's target.
  held.file = {std::string(name), FullPath(path)};
  // The system is given one component at a time and would not notice that the whole path is too
  // long, so its length is checked here.
  if (path.size() > kLongestPath && trip.error == 0) trip.error = ENAMETOOLONG;
  if (atTheName == AtTheName::kFollowLink) FollowAtTheName(held, trip);
  held.error = trip.error;
  return held;
}

// For callers that need the folder to be there: a name returned from here has a folder, though the
// file itself may be absent.
HeldName HeldFolders::Place(std::string_view name, AtTheName atTheName,
                            Where where) {
  HeldName held = Find(name, atTheName, where);
  if (held.error == ENOENT && !held.missing.empty()) {
    throw Failure::Of(code::kPathNotFound, held.file, where)
        .Noting(MissingFolderNote(FullPath(held.missing)));
  }
  if (held.error == ENOENT || held.error == ENOTDIR) {
    Fail(code::kPathNotFound, held.file, where);
  }
  if (held.error != 0) FailWithErrno(held.error, held.file, where);
  return held;
}

// The last component, by the rule, in the folder reached.
void HeldFolders::LookAtTheName(HeldName& held, const std::string& last) {
  class Look : public NameSteps {
   public:
    explicit Look(HeldName& held) : held_(held) {}
    bool Enter(const std::string& name) override {
      // The link itself is looked at, not its target. With scores.scr on disk and SCORES.SCR
      // given, base becomes scores.scr.
      if (::fstatat(held_.at(), name.c_str(), &held_.seen,
                    AT_SYMLINK_NOFOLLOW) != 0) {
        return false;
      }
      held_.base = name;
      held_.present = true;
      return true;
    }
    std::vector<std::string> NamesLike(const std::string& name) override {
      return held_.folder->NamesLike(name);
    }
    void Pass(const std::string& name) override { held_.base = name; }

   private:
    HeldName& held_;
  } look(held);
  if (!FindComponent(last, look)) look.Pass(last);
}

// A link at the name, followed to the file it names (which may not be
// there yet), through as many links as lead on.
void HeldFolders::FollowAtTheName(HeldName& held, Trip& trip) {
  // Each turn moves folder, base and seen on to the link's target. The count in trip includes
  // links met on the way to the folder, so a loop made of both kinds still ends.
  while (held.folder && held.present && S_ISLNK(held.seen.st_mode)) {
    PassLink({*held.folder, held.base, held.seen, trip.given}, trip.where);
    std::string target = LinkTarget(held.at(), held.base);
    if (++trip.links > kMostLinks || target.empty()) {
      trip.error = target.empty() ? ENOENT : ELOOP;
      return;
    }
    size_t slash = target.find_last_of('/');
    HeldFolder* folder = target.front() == '/' ? &Root() : held.folder;
    // For ../data/REAL.SCR the slash is at 7: ../data is followed and REAL.SCR becomes base. A
    // target without a slash stays in the link's own folder.
    if (slash != std::string::npos) {
      folder = Follow(*folder, std::string_view(target).substr(0, slash), trip);
      if (!folder) trip.error = trip.tried;
    }
    held.folder = folder;
    held.base = target.substr(slash == std::string::npos ? 0 : slash + 1);
    held.present = folder && ::fstatat(folder->at(), held.base.c_str(),
                                       &held.seen, AT_SYMLINK_NOFOLLOW) == 0;
  }
}

// Returns null with the reason in trip.tried. Only successes are remembered, so a folder made
// later can still be found, while a known path is answered without asking the system again.
HeldFolder* HeldFolders::Child(HeldFolder& parent, const std::string& name,
                               Trip& trip) {
  std::string path = Join(parent.path(), name);
  auto known = byPath_.find(path);
  if (known != byPath_.end()) return known->second;
  bool searchOnly = false;
  int fd = ::openat(parent.at(), name.c_str(), kFolderFlags);
  // Reading may be refused where searching is allowed, and passing through needs only the latter.
  if (fd < 0 && errno == EACCES) {
    fd = ::openat(parent.at(), name.c_str(), kPassFlags);
    searchOnly = true;
  }
  if (fd >= 0) return Hold(fd, searchOnly, std::move(path));
  trip.tried = errno;
  // Either error can mean a link or a plain file in the folder's place, so fstatat has to tell
  // them apart.
  if (trip.tried != ELOOP && trip.tried != ENOTDIR) return nullptr;
  struct stat seen {};
  if (::fstatat(parent.at(), name.c_str(), &seen, AT_SYMLINK_NOFOLLOW) != 0) {
    trip.tried = errno;
    return nullptr;
  }
  trip.tried = ENOTDIR;
  if (!S_ISLNK(seen.st_mode)) return nullptr;
  HeldFolder* target = ThroughLink(parent, name, seen, trip);
  // The link's path now leads to the target's own HeldFolder, so both paths share one descriptor.
  if (target) byPath_.emplace(std::move(path), target);
  return target;
}

HeldFolder* HeldFolders::ThroughLink(HeldFolder& parent,
                                     const std::string& name,
                                     const struct stat& link, Trip& trip) {
  PassLink({parent, name, link, trip.given}, trip.where);
  std::string target = LinkTarget(parent.at(), name);
  if (++trip.links > kMostLinks || target.empty()) {
    trip.tried = target.empty() ? ENOENT : ELOOP;
    return nullptr;
  }
  // A relative target starts in the folder that holds the link, not in the current folder. Follow
  // may meet further links and come back here; the count in trip bounds that recursion.
  return Follow(target.front() == '/' ? Root() : parent, target, trip);
}

// A ".." is opened like any other component, so it gives the real parent of the folder reached,
// even after a link. Empty components and "." are skipped, and an empty path returns the starting
// folder.
HeldFolder* HeldFolders::Follow(HeldFolder& folder, std::string_view path,
                                Trip& trip) {
  HeldFolder* at = &folder;
  while (at && !path.empty()) {
    size_t slash = path.find('/');
    std::string_view component = path.substr(0, slash);
    if (!component.empty() && component != ".") {
      at = Child(*at, std::string(component), trip);
    }
    path.remove_prefix(slash == std::string_view::npos ? path.size()
                                                       : slash + 1);
  }
  return at;
}

// Takes over fd. Callers and byPath_ keep the address of the new element, so folders_ must not
// move its elements as it grows.
HeldFolder* HeldFolders::Hold(int fd, bool searchOnly, std::string path) {
  HeldFolder& held = folders_.emplace_back();
  held.fd_.Reset(fd);
  held.searchOnly_ = searchOnly;
  held.path_ = path;
  byPath_.emplace(std::move(path), &held);
  return &held;
}

HeldFolder& HeldFolders::Root() {
  auto known = byPath_.find("/");
  if (known != byPath_.end()) return *known->second;
  int fd = ::open("/", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  bool searchOnly = fd < 0;
  if (searchOnly) fd = ::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC);
  return *Hold(fd, searchOnly, "/");
}

HeldFolder& HeldFolders::Current() {
  auto known = byPath_.find("");
  if (known != byPath_.end()) return *known->second;
  // The descriptor -1 marks the current folder; ForEachName and Identity test for it and use "."
  // instead.
  return *Hold(-1, false, "");
}

}  // namespace mq
