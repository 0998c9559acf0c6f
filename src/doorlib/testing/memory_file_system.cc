/*
 * Keeps a whole file system in maps and sets that a test fills and reads, so that code written
 * against a real one runs without a disk. Find turns a name into a Spot, the folder reached and
 * the name in it; Place does the same and raises a failure where the walk did not arrive; KindAt
 * then says what stands there. The opening, replacing and removing operations use up a planned
 * fault through Hit before they walk. The lock, replacement, append and player file classes supply
 * small steps to shared protocols and keep a reference to the file system, which must outlive
 * them. What was done or refused goes into log in order, for a test to compare.
 */
#include "doorlib/testing/memory_file_system.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "doorlib/file_lock.h"
#include "doorlib/file_notes.h"
#include "doorlib/folder_flush.h"
#include "doorlib/line_append.h"
#include "doorlib/name_finding.h"
#include "doorlib/player_files.h"
#include "doorlib/replacement.h"
#include "doorlib/temporary_names.h"

namespace mq::testing {
namespace {

using Kind = MemoryFileSystem::Kind;

// Links followed on one walk before it counts as a loop.
constexpr int kMostLinks = 40;

// The current folder is the empty string, so a name in it gets no slash: "" and "F" give "F", "/"
// and "F" give "/F", "A" and "F" give "A/F". Paths are compared as plain strings, so a second
// spelling such as "//F" would match nothing.
std::string Join(const std::string& folder, std::string_view name) {
  if (folder.empty()) return std::string(name);
  if (folder.back() == '/') return folder + std::string(name);
  return folder + "/" + std::string(name);
}

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

// A path as a test writes it, as the fake's: its components joined by '/',
// "." and empty ones left out, from the root where it starts with a
// separator.
std::string Canon(std::string_view text) {
  // A leading separator of either kind becomes the root; "\A\.\B/" comes out as "/A/B". A ".." is
  // kept as a component, since what it leads to depends on the links before it.
  std::string path = !text.empty() && IsSeparator(text[0]) ? "/" : "";
  while (!text.empty()) {
    size_t end = 0;
    while (end < text.size() && !IsSeparator(text[end])) ++end;
    std::string_view component = text.substr(0, end);
    if (!component.empty() && component != ".") path = Join(path, component);
    // The last component has no separator behind it, and remove_prefix must not be asked for more
    // than is left.
    text.remove_prefix(std::min(end + 1, text.size()));
  }
  return path;
}

// The folder above a path; nowhere above the current folder.
std::optional<std::string> Parent(const std::string& path) {
  // "A/B" gives "A", "A" gives the current folder "", and "/A" gives "/". Nothing is known above
  // "", so that case has no answer.
  if (path.empty()) return std::nullopt;
  // The root is its own parent, so a loop that climbs with Parent has to stop at "/" itself or it
  // runs for ever.
  if (path == "/") return path;
  size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return "";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string LastOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The name directly in folder that path is in or below, if it is.
std::optional<std::string> ChildOf(const std::string& folder,
                                   const std::string& path) {
  // The slash at the end of head keeps "AB/C" from counting as inside "A". For folder "A" and path
  // "A/B/C" the head is "A/" and the answer is "B".
  std::string head = folder.empty() || folder == "/" ? folder : folder + "/";
  // A path no longer than the head is the folder itself or something outside it. The empty head of
  // the current folder would match any path, so paths from the root are turned away separately.
  if (path.size() <= head.size() || path.compare(0, head.size(), head) != 0 ||
      (head.empty() && path[0] == '/')) {
    return std::nullopt;
  }
  std::string rest = path.substr(head.size());
  return rest.substr(0, rest.find('/'));
}

// The first number is 0 here and at least 1 in IdOf, so the identity of a folder cannot equal that
// of a file.
FileId FolderIdOf(const std::string& path) {
  return {0, std::hash<std::string>{}(path)};
}

// A name longer than the system takes, or with a component that is:
// "Bad file name specified." where a file is opened or looked at.
void RefusePastTheLimits(std::string_view name, const DriveMap& drives,
                         Where where) {
  DosName dos = ParseDosName(name, drives, where);
  // The whole name is measured as the caller gave it, while the components are measured as
  // ParseDosName took them apart.
  bool tooLong = name.size() > kLongestPath;
  for (const std::string& component : dos.components) {
    tooLong = tooLong || component.size() > kLongestName;
  }
  if (tooLong) {
    // No walk has been made yet, so the given name also stands in for the resolved one.
    Fail(code::kBadFileName, {std::string(name), std::string(name)}, where);
  }
}

}  // namespace

// With no folder reached the result is the base alone, which reads like a name in the current
// folder; a caller for whom that matters tests folder or stop first.
std::string MemoryFileSystem::Spot::Path() const {
  return Join(folder.value_or(""), base);
}

// The rule's steps over the fake's folders, as the POSIX layer's over
// held folders: a file on the way is found, and the walk goes no farther.
class MemorySteps : public NameSteps {
 public:
  // A walk keeps two paths: at is the folder really reached, with links followed, and text is the
  // way there as it is shown in messages.
  MemorySteps(const MemoryFileSystem& files, std::optional<std::string> start,
              std::string text, int& hops)
      : at(std::move(start)),
        text(std::move(text)),
        files_(files),
        hops_(hops) {
    // The folder of a mapped drive may itself not be there. The walk is then over before its first
    // step, and missing stays empty.
    if (!at) stop = MemoryFileSystem::Stop::kMissing;
  }

  // False means that nothing can be entered under this exact spelling. Once at is empty, it is the
  // answer for the rest of the components.
  bool Enter(const std::string& name) override {
    if (!at) return false;
    std::optional<std::string> next;
    if (name == "..") {
      // Parent has no answer above the current folder, so ".." there is not entered.
      next = Parent(*at);
    } else if (name == ".") {
      next = at;
    } else {
      std::string path = Join(*at, name);
      switch (files_.KindAt(path)) {
        case Kind::kNone:
          break;
        case Kind::kFolder:
          next = path;
          break;
        case Kind::kLink:
          // The link's own name goes into text below, while at becomes the folder the link leads
          // to.
          next = files_.FollowExactly(*at, name, hops_);
          break;
        case Kind::kFile:
          // The file was found, hence true, so that no other spelling is looked for; emptying at
          // ends the walk. The reason is set here because Pass leaves a reason already given
          // alone.
          stop = MemoryFileSystem::Stop::kNotAFolder;
          at.reset();
          text = Join(text, name);
          return true;
      }
    }
    if (!next) return false;
    at = std::move(next);
    text = Join(text, name);
    return true;
  }
  std::vector<std::string> NamesLike(const std::string& name) override {
    return at ? files_.NamesLike(*at, name) : std::vector<std::string>{};
  }
  void Pass(const std::string& name) override {
    // Just the first component that fails decides the reason. With only "A" there, walking "A/B/C"
    // sets missing to "A/B"; passing C then merely lengthens text. Too many links followed is told
    // apart from a missing folder by the count of hops.
    if (stop == MemoryFileSystem::Stop::kReached) {
      stop = hops_ > kMostLinks ? MemoryFileSystem::Stop::kLoop
                                : MemoryFileSystem::Stop::kMissing;
      if (stop == MemoryFileSystem::Stop::kMissing) missing = Join(text, name);
    }
    at.reset();
    text = Join(text, name);
  }

  std::optional<std::string> at;
  std::string text;
  MemoryFileSystem::Stop stop = MemoryFileSystem::Stop::kReached;
  std::string missing;  // the first folder on the way not there

 private:
  const MemoryFileSystem& files_;
  // The count belongs to Find, so that links in the drive's folder, on the way and at the end of
  // the name add up to one limit.
  int& hops_;
};

MemoryFileSystem::Spot MemoryFileSystem::Find(std::string_view name,
                                              bool followLink,
                                              Where where) const {
  DosName dos = ParseDosName(name, drives, where);
  const FileRef asGiven{std::string(name), std::string(name)};
  std::string text;
  // Shared by FollowExactly, the steps and the loop at the end.
  int hops = 0;
  std::optional<std::string> start = "";
  switch (dos.start) {
    case DosName::Start::kCurrentFolder:
      break;
    case DosName::Start::kRoot:
      start = text = "/";
      break;
    case DosName::Start::kUnc:
      throw Failure::Of(code::kBadFileName, asGiven, where)
          .Noting(UncNameNote());
    case DosName::Start::kDrive:
      if (!dos.driveFolder) {
        throw Failure::Of(code::kPathNotFound, asGiven, where)
            .Noting(UnmappedDriveNote(dos.drive));
      }
      text = *dos.driveFolder;
      // The start has its links followed and is empty if the mapped folder is not there; text
      // keeps the folder as the drive map spells it.
      start = FollowExactly("", text, hops);
      break;
  }
  // The last component is held back from the walk because it need not be a folder or be there at
  // all. FoundIn looks for it afterwards, and it stays as given where nothing matches, which is
  // how a new file gets its name.
  std::string last = std::move(dos.components.back());
  dos.components.pop_back();
  MemorySteps steps(*this, start, std::move(text), hops);
  FindComponents(dos.components, steps);
  Spot spot{steps.at,
            steps.at ? FoundIn(*steps.at, last) : last,
            {},
            steps.stop,
            std::move(steps.missing)};
  // A name whose folder is not there is shown as given.
  spot.file = {std::string(name),
               spot.folder ? Join(steps.text, spot.base) : std::string(name)};
  // A link may lead to another link, so this goes on until something else, or nothing, stands
  // there. The file shown in messages was set before and goes on naming the link rather than its
  // target.
  while (followLink && spot.folder && KindAt(spot.Path()) == Kind::kLink) {
    std::tie(spot.folder, spot.base) = LinkLeads(spot.Path(), hops);
    // A last link that leads into no folder changes the reason but leaves missing empty, so Place
    // raises its failure without naming a folder.
    if (!spot.folder)
      spot.stop = hops > kMostLinks ? Stop::kLoop : Stop::kMissing;
  }
  return spot;
}

MemoryFileSystem::Spot MemoryFileSystem::WalkToOpen(std::string_view name,
                                                    bool followLink,
                                                    Where where) const {
  // While opening_ is set, LinkLeads refuses to take the superuser through a link owned by another
  // user. Walks that only look, as in Resolve or Identify, call Find directly and are not refused.
  opening_ = std::string(name);
  try {
    Spot spot = Find(name, followLink, where);
    opening_.reset();
    return spot;
  } catch (...) {
    // The refusal is itself raised through here. Left set, opening_ would make later walks that
    // only look fail too.
    opening_.reset();
    throw;
  }
}

// On return the folder of the Spot is set, since a walk that lost it also has a reason other than
// kReached and fails here. Callers rely on this when they read *spot.folder without a test.
MemoryFileSystem::Spot MemoryFileSystem::Place(std::string_view name,
                                               bool followLink,
                                               Where where) const {
  RefusePastTheLimits(name, drives, where);
  Spot spot = WalkToOpen(name, followLink, where);
  if (spot.stop == Stop::kLoop) Fail(code::kPathFileAccess, spot.file, where);
  if (spot.stop == Stop::kMissing && !spot.missing.empty()) {
    throw Failure::Of(code::kPathNotFound, spot.file, where)
        .Noting(MissingFolderNote(spot.missing));
  }
  // What is left is a file standing where a folder should be, or a missing folder that the walk
  // has no name for.
  if (spot.stop != Stop::kReached) Fail(code::kPathNotFound, spot.file, where);
  return spot;
}

// Runs the naming rule for one component with a small set of steps that test for existence,
// whatever the kind. The spelling that was found comes back, or the given name unchanged when
// there is none.
std::string MemoryFileSystem::FoundIn(const std::string& folder,
                                      const std::string& name) const {
  class Look : public NameSteps {
   public:
    Look(const MemoryFileSystem& files, const std::string& folder)
        : files_(files), folder_(folder) {}
    bool Enter(const std::string& name) override {
      if (files_.KindAt(Join(folder_, name)) == Kind::kNone) return false;
      found = name;
      return true;
    }
    std::vector<std::string> NamesLike(const std::string& name) override {
      return files_.NamesLike(folder_, name);
    }
    void Pass(const std::string&) override {}
    std::string found;

   private:
    const MemoryFileSystem& files_;
    const std::string& folder_;
  } look(*this, folder);
  return FindComponent(name, look) ? look.found : name;
}

// The path must be in Canon's form and spelled exactly as it is kept. A link is reported as a link
// and not followed, and where a path is both in files and in links, the file wins.
MemoryFileSystem::Kind MemoryFileSystem::KindAt(const std::string& path) const {
  if (FileKey(path)) return Kind::kFile;
  for (const auto& [link, target] : links) {
    if (Canon(link) == path) return Kind::kLink;
  }
  return FolderAt(path) ? Kind::kFolder : Kind::kNone;
}

// Folders need not be listed: a file "A/B/F" makes both "A/B" and "A" folders. They are worked out
// from the names on each call, so a folder nobody listed is gone with the last name below it.
bool MemoryFileSystem::FolderAt(const std::string& path) const {
  if (path.empty() || path == "/" || Listed(folders, path)) return true;
  auto under = [&](const std::string& key) {
    std::optional<std::string> parent = Parent(Canon(key));
    // Climbs from the key towards the top until it meets path. Stopping at "" and "/" matters
    // because Parent of the root is the root again.
    while (parent && *parent != path && !parent->empty() && *parent != "/") {
      parent = Parent(*parent);
    }
    return parent && *parent == path;
  };
  return std::any_of(files.begin(), files.end(),
                     [&](const auto& file) { return under(file.first); }) ||
         std::any_of(links.begin(), links.end(),
                     [&](const auto& link) { return under(link.first); }) ||
         std::any_of(folders.begin(), folders.end(), under);
}

// The map keeps names as the test wrote them, so the file at "A/F" may have the key "A\F". Access
// to files goes through the key returned here; indexing with the path could make a second entry
// for the same file.
std::optional<std::string> MemoryFileSystem::FileKey(
    const std::string& path) const {
  for (const auto& [key, bytes] : files) {
    if (Canon(key) == path) return key;
  }
  return std::nullopt;
}

std::set<std::string> MemoryFileSystem::NamesAt(
    const std::string& folder) const {
  // The set folds many files below one subfolder into a single name, and gives the names in sorted
  // order, which makes listings the same on each run.
  std::set<std::string> names;
  auto add = [&](const std::string& key) {
    if (std::optional<std::string> name = ChildOf(folder, Canon(key))) {
      names.insert(*name);
    }
  };
  for (const auto& [key, bytes] : files) add(key);
  for (const auto& [key, target] : links) add(key);
  for (const std::string& key : folders) add(key);
  return names;
}

// The list can hold several names that differ in case, the exact spelling among them.
std::vector<std::string> MemoryFileSystem::NamesLike(
    const std::string& folder, std::string_view name) const {
  std::vector<std::string> like;
  for (const std::string& entry : NamesAt(folder)) {
    if (SameIgnoringCase(entry, name)) like.push_back(entry);
  }
  return like;
}

// Walks to a folder with no leeway in case, as a mapped drive and the target of a link are
// followed. The result is empty if a component is missing or is a file; an empty path gives start
// back without looking whether it is there.
std::optional<std::string> MemoryFileSystem::FollowExactly(
    std::string start, std::string_view path, int& hops) const {
  std::optional<std::string> at = std::move(start);
  // A path from the root forgets where the walk started.
  if (!path.empty() && IsSeparator(path[0])) at = "/";
  for (std::string_view rest = path; at && !rest.empty();) {
    size_t end = 0;
    while (end < rest.size() && !IsSeparator(rest[end])) ++end;
    std::string component(rest.substr(0, end));
    rest.remove_prefix(std::min(end + 1, rest.size()));
    if (component.empty() || component == ".") continue;
    if (component == "..") {
      // This goes above the folder really reached, after any links, rather than cutting a
      // component from the text. Above the current folder it ends the walk.
      at = Parent(*at);
      continue;
    }
    std::string next = Join(*at, component);
    Kind kind = KindAt(next);
    if (kind == Kind::kLink) {
      auto [folder, base] = LinkLeads(next, hops);
      // The name a link leads to can be a link as well, so it is followed by the same walk. The
      // shared hops end the recursion when links go round in a circle.
      at = folder ? FollowExactly(*folder, base, hops) : std::nullopt;
    } else {
      at = kind == Kind::kFolder ? std::optional(next) : std::nullopt;
    }
  }
  return at;
}

// Gives the folder a link leads into and the name there, without asking whether that name exists.
// For a link "A/L" to "../B/F" the walk starts in "A", ".." leads to "", and the answer is "B" and
// "F", provided folder "B" is there.
std::pair<std::optional<std::string>, std::string> MemoryFileSystem::LinkLeads(
    const std::string& link, int& hops) const {
  const std::optional<uint32_t> owner = OwnerOf(link);
  // A link with no owner listed, or with owner 0, is followed; so is any link when the process is
  // not the superuser.
  if (opening_ && superuser && owner && *owner != 0) {
    throw Failure::Of(code::kPermissionDenied, {*opening_, link})
        .Noting(OtherUsersLinkNote(link, "uid " + std::to_string(*owner), ""));
  }
  std::string target;
  for (const auto& [key, to] : links) {
    if (Canon(key) == link) target = to;
  }
  // The fortieth link is still followed and the forty-first is not. An empty target also ends
  // here, before its first character is read below.
  if (++hops > kMostLinks || target.empty()) return {std::nullopt, ""};
  std::string whole = Canon(target);
  std::optional<std::string> parent = Parent(whole);
  std::string from = target[0] == '/' ? "/" : Parent(link).value_or("");
  std::optional<std::string> folder =
      parent ? FollowExactly(from, *parent, hops) : std::nullopt;
  return {folder, LastOf(whole)};
}

bool MemoryFileSystem::Listed(const std::set<std::string>& names,
                              const std::string& path) const {
  return std::any_of(names.begin(), names.end(), [&](const std::string& name) {
    return Canon(name) == path;
  });
}

// The first number starts at 1 and goes up with each commit over the path. A file put in place of
// another therefore has a new identity under the same name, which is how a lock notices that it
// holds the old one.
FileId MemoryFileSystem::IdOf(const std::string& path) const {
  auto version = versions_.find(path);
  return {1 + (version == versions_.end() ? 0 : version->second),
          std::hash<std::string>{}(path)};
}

// Unlike the other lookups this one ignores case. No answer means that the test stated no owner.
std::optional<uint32_t> MemoryFileSystem::OwnerOf(
    const std::string& path) const {
  for (const auto& [name, owner] : owners) {
    if (SameIgnoringCase(Canon(name), path)) return owner;
  }
  return std::nullopt;
}

// A file with no age listed counts as written just now.
double MemoryFileSystem::AgeOf(const std::string& path) const {
  for (const auto& [name, age] : ageSeconds) {
    if (Canon(name) == path) return age;
  }
  return 0;
}

void MemoryFileSystem::FailAt(std::string kind, std::string name,
                              int16_t failureCode) {
  // Faults are kept in the order they were planned, and the first that fits is used first.
  faults_.push_back({std::move(kind), std::move(name), failureCode});
}

// Both names are resolved before they are compared, so a fault planned under one spelling strikes
// an operation that uses another. A link at the end is not followed: a fault on the link is not
// one on its target.
std::vector<MemoryFileSystem::Fault>::const_iterator MemoryFileSystem::FaultFor(
    const std::string& kind, std::string_view name) const {
  auto found = [&](std::string_view of) {
    try {
      return Find(of, false, Where::Here()).Path();
    } catch (const Failure&) {
      // Looking for a fault must not raise a failure of its own, so a name that cannot be resolved
      // is compared as it stands.
      return std::string(of);
    }
  };
  std::string path = found(name);
  return std::find_if(faults_.begin(), faults_.end(), [&](const Fault& f) {
    return f.kind == kind &&
           (f.name.empty() || SameIgnoringCase(found(f.name), path));
  });
}

bool MemoryFileSystem::HasFault(const std::string& kind,
                                std::string_view name) const {
  return FaultFor(kind, name) != faults_.end();
}

std::optional<int16_t> MemoryFileSystem::TakeFault(const std::string& kind,
                                                   std::string_view name) {
  auto it = FaultFor(kind, name);
  if (it == faults_.end()) return std::nullopt;
  // The code is copied out before the erase, which makes the iterator invalid.
  int16_t failureCode = it->code;
  faults_.erase(it);
  return failureCode;
}

void MemoryFileSystem::Hit(const std::string& kind, std::string_view name,
                           Where where) {
  // The fault is gone once raised, so trying the operation again succeeds unless another was
  // planned.
  if (std::optional<int16_t> failureCode = TakeFault(kind, name)) {
    Fail(*failureCode, Ref(name), where);
  }
}

// Serves the making of failure messages, so it falls back to the plain name instead of raising.
FileRef MemoryFileSystem::Ref(std::string_view name) const {
  try {
    return Find(name, false, Where::Here()).file;
  } catch (const Failure&) {
    return {std::string(name), std::string(name)};
  }
}

// Uses up no fault and writes no log entry, so a test can look at any moment without changing what
// it measures.
std::optional<std::string> MemoryFileSystem::Contents(
    std::string_view name) const {
  try {
    std::optional<std::string> key =
        FileKey(Find(name, true, Where::Here()).Path());
    if (key) return files.at(*key);
  } catch (const Failure&) {
  }
  return std::nullopt;
}

std::vector<std::string> MemoryFileSystem::NamesIn(
    std::string_view folder) const {
  // The folder is taken as spelled, without drive map, case rule or links.
  std::set<std::string> names = NamesAt(Canon(folder));
  return {names.begin(), names.end()};
}

// Reads from its own copy of the bytes, taken at opening, so a file replaced or removed meanwhile
// still reads as it was then.
class MemoryInput : public InputFile {
 public:
  MemoryInput(MemoryFileSystem& files, std::string name, std::string bytes,
              FileId file)
      : files_(files),
        name_(std::move(name)),
        bytes_(std::move(bytes)),
        file_(file) {}
  size_t Read(char* buffer, size_t size, Where where) override {
    // Asked for on each call, so a planned fault can strike after part of the file has been read.
    files_.Hit("read", name_, where);
    // copy gives what is left, down to 0 at the end of the file; at_ cannot pass the size, which
    // copy would answer with an exception.
    size_t n = bytes_.copy(buffer, size, at_);
    at_ += n;
    return n;
  }
  std::optional<OpenedFacts> Opened() const override {
    return OpenedFacts{file_, bytes_.size()};
  }

 private:
  MemoryFileSystem& files_;
  std::string name_;
  std::string bytes_;
  FileId file_;
  size_t at_ = 0;
};

// A write lock, or with shared set a read lock, which is never asked to
// replace the file: one write lock or any number of read locks on a file
// (MemoryFileSystem::locks_), by the protocol of file_lock.h. Its attempts
// are logged, and a refusal a test asks for (lockRefusals) comes before the
// protocol's first step.
class MemoryLock final : public FollowingLock {
 public:
  MemoryLock(MemoryFileSystem& files, MemoryFileSystem::Spot spot, bool shared)
      : FollowingLock(spot.file),
        files_(files),
        spot_(std::move(spot)),
        shared_(shared) {}
  // Replace moves a lock into the replacement. The old object is left with nothing open, held or
  // locked, so its destructor neither frees the lock nor logs an unlock.
  MemoryLock(MemoryLock&& other) noexcept
      : FollowingLock(std::move(other)),
        files_(other.files_),
        spot_(std::move(other.spot_)),
        shared_(other.shared_),
        open_(std::exchange(other.open_, std::nullopt)),
        id_(other.id_),
        held_(std::exchange(other.held_, false)),
        locked_(std::exchange(other.locked_, false)) {}
  ~MemoryLock() override {
    CloseOpen();
    // Logged only after Lock succeeded here, and also when it succeeded without a file being there
    // to hold.
    if (locked_) files_.log.push_back("unlock " + file().given);
  }

  void Lock(double waitSeconds, Where where) override {
    files_.Hit("lock", file().given, where);
    std::string kind = shared_ ? "read lock " : "lock ";
    std::string waited;
    if (waitSeconds > 0) {
      waited =
          " within " + std::to_string(static_cast<int>(waitSeconds)) + " s";
    }
    // A positive lockRefusals counts down: with 2, two calls are refused and the third goes on to
    // the protocol. A negative one refuses each time until the test changes it.
    bool refused = files_.lockRefusals != 0;
    try {
      if (!refused) FollowingLock::Lock(waitSeconds, where);
    } catch (const Failure& failure) {
      // Other failures, such as that of a read-only file, pass through unlogged. One from a lock
      // held elsewhere is turned into the same logged refusal as one the test asked for.
      if (!failure.heldElsewhere) throw;
      refused = true;
    }
    if (refused) {
      if (files_.lockRefusals > 0) --files_.lockRefusals;
      files_.log.push_back(kind + "refused " + file().given + waited);
      throw Failure::HeldElsewhere(code::kPermissionDenied, file(), where);
    }
    files_.log.push_back(kind + file().given + waited);
    locked_ = true;
  }
  std::unique_ptr<Replacement> Replace(IfMadeMeanwhile ifMade,
                                       Where where) override;

  const MemoryFileSystem::Spot& spot() const { return spot_; }

 protected:
  // False covers whatever is not a file; NameIsFree then tells an empty place from one taken by a
  // folder or link.
  bool OpenNamed(double, Where where) override {
    std::string path = spot_.Path();
    if (files_.KindAt(path) != Kind::kFile) return false;
    // Opening for writing is where a read-only file is refused.
    if (!shared_ && files_.Listed(files_.readOnly, path)) {
      Fail(code::kPermissionDenied, file(), where);
    }
    open_ = path;
    // Remembered for the lock table and for OpenIsNamed, because a commit can give the path a new
    // identity while this lock is open.
    id_ = files_.IdOf(path);
    return true;
  }
  bool IsOpen() const override { return open_.has_value(); }
  bool NameIsFree(Where) override {
    return files_.KindAt(spot_.Path()) == Kind::kNone;
  }
  void LockOpen(double, Where where) override {
    // The table holds 0 for a free file, the number of readers, or -1 for a writer. With two
    // readers it says 2: a third may join, a writer is refused until both are gone. The wait is
    // not used; a taken lock is refused at once.
    int& holders = files_.locks_[{id_.volume, id_.index}];
    if (shared_ ? holders < 0 : holders != 0) {
      throw Failure::HeldElsewhere(code::kPermissionDenied, file(), where);
    }
    holders = shared_ ? holders + 1 : -1;
    held_ = true;
  }
  bool OpenIsNamed() override {
    // The file may have been removed or replaced between opening and locking; the name must still
    // lead to a file of the same identity.
    return files_.KindAt(*open_) == Kind::kFile && files_.IdOf(*open_) == id_;
  }
  std::optional<FileId> OpenId() override { return id_; }
  void CloseOpen() override {
    // Freed under the identity recorded at opening, since the path may by now stand for another
    // file. Clearing held_ makes a second call harmless to the count.
    if (held_) {
      int& holders = files_.locks_[{id_.volume, id_.index}];
      holders = shared_ ? holders - 1 : 0;
      held_ = false;
    }
    open_.reset();
  }
  double Now() const override { return 0; }
  std::unique_ptr<InputFile> ReadOpen(Where) override {
    files_.log.push_back("read " + file().given);
    return std::make_unique<MemoryInput>(
        files_, file().given, files_.files.at(*files_.FileKey(*open_)), id_);
  }

 private:
  MemoryFileSystem& files_;
  MemoryFileSystem::Spot spot_;
  bool shared_;
  std::optional<std::string> open_;  // the file open, by path
  FileId id_;                        // and its identity
  bool held_ = false;                // its lock, in the fake's table
  bool locked_ = false;              // Lock has returned
};

// A replacement by the protocol of replacement.h: the new file is a file of
// the fake's, beside the target, until it is renamed over it.
class MemoryReplacement final : public SafeReplacement {
 public:
  static std::unique_ptr<Replacement> Under(MemoryFileSystem& files,
                                            std::unique_ptr<MemoryLock> lock,
                                            IfMadeMeanwhile ifMade,
                                            Where where) {
    auto made =
        std::make_unique<MemoryReplacement>(files, lock->spot(), ifMade);
    // Asked while the lock is still in hand, before it is moved into the replacement. Begin comes
    // last, when HeldLock can already answer.
    bool hadTarget = lock->Holds();
    made->lock_ = std::move(lock);
    made->Begin(hadTarget, where);
    return made;
  }
  static std::unique_ptr<Replacement> Unlocked(MemoryFileSystem& files,
                                               MemoryFileSystem::Spot spot,
                                               IfMadeMeanwhile ifMade,
                                               Where where) {
    bool hadTarget = files.KindAt(spot.Path()) == Kind::kFile;
    // Without a lock nothing has opened the target for writing, so the refusal that OpenNamed
    // gives in the locked case has to be made here.
    if (hadTarget && files.Listed(files.readOnly, spot.Path())) {
      Fail(code::kPermissionDenied, spot.file, where);
    }
    auto made =
        std::make_unique<MemoryReplacement>(files, std::move(spot), ifMade);
    made->Begin(hadTarget, where);
    return made;
  }
  static std::unique_ptr<Replacement> CopyTo(MemoryFileSystem& files,
                                             MemoryFileSystem::Spot spot,
                                             Where where) {
    auto made = std::make_unique<MemoryReplacement>(files, std::move(spot),
                                                    IfMadeMeanwhile::kReplace);
    // True is passed without looking whether the target exists, and kReplace goes with it.
    made->Begin(true, where);
    return made;
  }

  MemoryReplacement(MemoryFileSystem& files, MemoryFileSystem::Spot spot,
                    IfMadeMeanwhile ifMade)
      : SafeReplacement(spot.file, ifMade),
        files_(files),
        spot_(std::move(spot)) {}
  // A replacement dropped before its commit takes its new file with it. After a commit newPath_ is
  // empty and nothing is erased.
  ~MemoryReplacement() override { RemoveNew(); }

 protected:
  FollowingLock* HeldLock() override { return lock_.get(); }
  std::string TargetBase() override { return spot_.base; }
  bool NamesIgnoreCase() const override { return false; }
  bool MakeNew(const std::string& name, Where where) override {
    const std::string& folder = *spot_.folder;
    if (files_.Listed(files_.shut, folder)) {
      throw Failure::Of(code::kPermissionDenied, file(), where)
          .Noting(FolderRefusedNote(folder.empty() ? "." : folder, files_.user,
                                    false));
    }
    std::string path = Join(folder, name);
    // False reports the name as taken and leaves newPath_ empty, so a file of someone else's is
    // not taken for the new one and removed later.
    if (files_.KindAt(path) != Kind::kNone) return false;
    files_.files[path] = "";
    newPath_ = path;
    return true;
  }
  double NewWrittenAt() override { return 0; }  // the fake's "now"
  std::vector<FolderEntry> EntriesStarting(const std::string& prefix) override {
    std::vector<FolderEntry> entries;
    for (const std::string& name : files_.NamesAt(*spot_.folder)) {
      std::string path = Join(*spot_.folder, name);
      if (name.compare(0, prefix.size(), prefix) != 0) continue;
      entries.push_back(
          {name, files_.KindAt(path) == Kind::kFile, -files_.AgeOf(path)});
    }
    return entries;
  }
  void RemoveEntry(const std::string& name) override {
    if (auto key = files_.FileKey(Join(*spot_.folder, name))) {
      files_.files.erase(*key);
    }
  }
  void KeepOwner(Where) override {}  // owners go by the name
  void KeepPermissions(Where) override {}
  void GiveNewPermissions(Where) override {}
  size_t WriteSome(std::string_view bytes, Where where) override {
    files_.Hit("write", file().given, where);
    // Counted before the limit is tested, so a piece that would pass it is refused whole. With
    // writeFailsAfter at 10, two pieces of 6 bytes leave 6 in the new file and the second fails at
    // 12. A negative limit is no limit.
    written_ += bytes.size();
    if (files_.writeFailsAfter >= 0 &&
        written_ > static_cast<size_t>(files_.writeFailsAfter)) {
      Fail(files_.writeFailure, file(), where);
    }
    // The bytes go to the new file; the target keeps its old contents until PutInPlace.
    files_.files[newPath_] += bytes;
    return bytes.size();
  }
  void Flush(Where) override {}
  bool PutInPlace(bool replacing, Where where) override;
  void RemoveNew() override {
    if (newPath_.empty()) return;
    files_.files.erase(newPath_);
    newPath_.clear();
  }
  // Destroying the lock is what frees it and logs the unlock; without a lock this does nothing.
  void Done() override { lock_.reset(); }

 private:
  MemoryFileSystem& files_;
  MemoryFileSystem::Spot spot_;
  std::unique_ptr<MemoryLock> lock_;
  std::string newPath_;  // the new file's, while it is there
  size_t written_ = 0;
};

bool MemoryReplacement::PutInPlace(bool replacing, Where where) {
  files_.Hit("commit", file().given, where);
  const std::string target = spot_.Path();
  // Plays another writer who gets in just before the rename. It comes ahead of the test for an
  // existing target, so that this test sees the file, and it is erased so that it happens once.
  auto made = files_.madeMeanwhile.find(file().given);
  if (made != files_.madeMeanwhile.end()) {
    files_.files[files_.FileKey(target).value_or(target)] = made->second;
    files_.madeMeanwhile.erase(made);
  }
  if (lock_ && lock_->Holds() && replacing && files_.renameLetsTheLockGo) {
    // Stands for a system where the lock has to be let go before the rename over the locked file.
    lock_->Release();
  }
  if (files_.Listed(files_.heldAgainstRename, target)) {
    throw Failure::HeldElsewhere(code::kPermissionDenied, file(), where);
  }
  // Something has taken the name meanwhile. Nothing is renamed, and the new file stays for another
  // attempt or for RemoveNew.
  if (!replacing && files_.KindAt(target) != Kind::kNone) return false;
  // A rename replaces a link itself and not what it leads to. Where the link was followed earlier,
  // target is already the file behind it and no link matches.
  for (auto link = files_.links.begin(); link != files_.links.end(); ++link) {
    if (Canon(link->first) == target) {
      files_.links.erase(link);  // a name, replaced
      break;
    }
  }
  // An existing file keeps the key the test gave it, so the test finds the new bytes under its own
  // spelling and the map gets no second entry.
  std::string into = files_.FileKey(target).value_or(target);
  // Gives the path a new identity, so locks still open on the old file can tell that it was
  // replaced.
  ++files_.versions_[target];
  files_.files[into] = std::move(files_.files[newPath_]);
  files_.files.erase(newPath_);
  // The new file now has the target's name, so RemoveNew must find nothing left to erase.
  newPath_.clear();
  for (auto age = files_.ageSeconds.begin(); age != files_.ageSeconds.end();) {
    // The listed age belonged to the old file; without it the new one counts as just written.
    // erase gives the next entry, so the iterator is not advanced twice.
    age = Canon(age->first) == target ? files_.ageSeconds.erase(age) : ++age;
  }
  files_.log.push_back("commit " + file().given);
  return true;
}

std::unique_ptr<Replacement> MemoryLock::Replace(IfMadeMeanwhile ifMade,
                                                 Where where) {
  files_.log.push_back("replace " + file().given);
  // Comes before the lock is moved, so a planned failure leaves the caller still holding it.
  files_.Hit("create", file().given, where);
  return MemoryReplacement::Under(
      files_, std::make_unique<MemoryLock>(std::move(*this)), ifMade, where);
}

// Lines go to the end of the file the append opened: one another program
// removed meanwhile takes them, and is not made again.
class MemoryAppend final : public LineAppend {
 public:
  MemoryAppend(MemoryFileSystem& files, FileRef file, std::string path)
      : LineAppend(std::move(file), "\n"),
        files_(files),
        path_(std::move(path)) {}

 protected:
  size_t WriteOnce(std::string_view bytes, Where where) override {
    files_.Hit("append", file().given, where);
    // The key is looked up on each write because indexing with path_ would make a removed file
    // again. The bytes are then dropped, yet they are logged and reported as written.
    if (auto key = files_.FileKey(path_)) files_.files[*key] += bytes;
    files_.log.push_back("append " + file().given);
    return bytes.size();
  }

 private:
  MemoryFileSystem& files_;
  std::string path_;
};

// The walk of player files over the fake's folders, as on POSIX: each
// component found by the rule, a file or a link on the way outside the
// tree, a missing folder not found.
class MemoryWalk : public FolderWalk {
 public:
  // Start sets the folder, Enter moves it down one component at a time, and Look picks the entry
  // that Unlink or CheckUnlink then acts on, so they have to be called in that order.
  explicit MemoryWalk(MemoryFileSystem& files) : files_(files) {}
  std::optional<Removal> Start(const PlayerFileWay& way) override {
    int hops = 0;
    std::optional<std::string> start =
        way.driveFolder ? files_.FollowExactly("", *way.driveFolder, hops)
                        : std::optional<std::string>("");
    if (!start) return Removal::kNotFound;
    folder_ = *start;
    return std::nullopt;
  }
  std::optional<Removal> Enter(const std::string& name) override {
    std::string path = Join(folder_, files_.FoundIn(folder_, name));
    Kind kind = files_.KindAt(path);
    // A link is turned away even when it leads to a folder inside the tree, since it is not
    // followed to find out.
    if (kind == Kind::kFile || kind == Kind::kLink) {
      return Removal::kOutsideTree;
    }
    if (kind == Kind::kNone) return Removal::kNotFound;
    if (files_.Listed(files_.mounts, path)) return Removal::kBehindMount;
    folder_ = path;
    return std::nullopt;
  }
  FoundEntry Look(const std::string& name) override {
    FoundEntry found;
    // The spelling in the folder can differ in case from the name asked for; from here on the
    // entry is known by the former.
    found.onDisk = files_.FoundIn(folder_, name);
    path_ = Join(folder_, found.onDisk);
    Kind kind = files_.KindAt(path_);
    if (kind == Kind::kNone) found.missing = Removal::kNotFound;
    found.regular = kind == Kind::kFile;
    found.behindMount = files_.Listed(files_.mounts, path_);
    found.file = files_.IdOf(path_);
    found.folder = FolderIdOf(folder_);
    return found;
  }
  Removal Unlink() override {
    if (files_.TakeFault("unlink", path_)) return Removal::kRefusedBySystem;
    // Needs a file at path_, so Look must have found a regular one before this is called.
    files_.files.erase(*files_.FileKey(path_));
    return Removal::kRemoved;
  }
  // An unlink made to fail stands for a file the system will not let go,
  // which a check sees without using the fault up.
  Removal CheckUnlink() override {
    return files_.HasFault("unlink", path_) ? Removal::kRefusedBySystem
                                            : Removal::kRemoved;
  }

 private:
  MemoryFileSystem& files_;
  std::string folder_;
  std::string path_;  // the entry Look last found
};

// The shared rules over the walk, with what they did logged.
class MemoryPlayerFiles : public PlayerFiles {
 public:
  MemoryPlayerFiles(MemoryFileSystem& files, KeepSet keep)
      : files_(files),
        rules_(files.drives, std::move(keep),
               std::make_unique<MemoryWalk>(files)) {}
  // A name that was not found is not logged, while any other refusal is. Check leaves the log
  // alone.
  Removal Remove(std::string_view name) override {
    Removal removal = rules_.Remove(name);
    if (removal == Removal::kRemoved) {
      files_.log.push_back("remove " + std::string(name));
    } else if (removal != Removal::kNotFound) {
      files_.log.push_back("refuse " + std::string(name));
    }
    return removal;
  }
  Removal Check(std::string_view name) override { return rules_.Check(name); }

 private:
  MemoryFileSystem& files_;
  WalkedPlayerFiles rules_;
};

// The folder of a name, to be flushed: there or not.
class MemoryFolderToFlush : public FolderToFlush {
 public:
  MemoryFolderToFlush(std::optional<std::string> folder, FileRef file)
      : FolderToFlush(std::move(file)), folder_(std::move(folder)) {}
  std::optional<FileId> Identity() override {
    if (!folder_) return std::nullopt;
    // Two names in one folder give the same identity, by which the folder can be flushed a single
    // time for both.
    return FolderIdOf(*folder_);
  }
  FlushOutcome Flush() override {
    return folder_ ? FlushOutcome::kFlushed : FlushOutcome::kFailed;
  }

 private:
  std::optional<std::string> folder_;
};

std::string MemoryFileSystem::Resolve(std::string_view name, Where where) {
  return Find(name, false, where).file.resolved;
}

NameFacts MemoryFileSystem::Identify(std::string_view name) {
  NameFacts facts;
  facts.path = std::string(name);
  Spot named, file;
  try {
    // The name is walked twice: named stops at a link in the last place, for the owners of the
    // link and its folder, and file goes through it, for the file's identity and owner. Neither
    // walk refuses a link of another user; its owner is reported instead.
    named = Find(name, false, Where::Here());
    file = Find(name, true, Where::Here());
  } catch (const Failure&) {
    return facts;  // a name that cannot be taken apart stands for nothing
  }
  facts.path = file.folder ? file.Path() : file.file.resolved;
  facts.base = file.base;
  if (file.folder) {
    facts.folder = FolderIdOf(*file.folder);
    // Identity and owner of a file are given for a regular file alone; a folder or an empty place
    // leaves them unset.
    if (KindAt(file.Path()) == Kind::kFile) {
      facts.file = IdOf(file.Path());
      facts.fileOwner = OwnerOf(file.Path());
    }
  }
  if (named.folder) {
    facts.folderOwner = OwnerOf(*named.folder);
    if (KindAt(named.Path()) == Kind::kLink) {
      facts.linkOwner = OwnerOf(named.Path());
    }
  }
  return facts;
}

bool MemoryFileSystem::Exists(std::string_view name, Where where) {
  Hit("exists", name, where);
  Spot spot = Find(name, true, where);
  if (spot.stop == Stop::kNotAFolder)
    Fail(code::kPathNotFound, spot.file, where);
  if (spot.stop == Stop::kLoop) Fail(code::kPathFileAccess, spot.file, where);
  // Comes after the walk here, unlike in Place, so a file standing in the way is reported before a
  // name that is too long.
  RefusePastTheLimits(name, drives, where);
  // A missing folder on the way means false and not a failure, and so does a link whose target is
  // not there.
  return spot.folder && KindAt(spot.Path()) != Kind::kNone;
}

std::unique_ptr<InputFile> MemoryFileSystem::OpenRead(std::string_view name,
                                                      Where where) {
  Hit("open", name, where);
  Spot spot = Place(name, true, where);
  Kind kind = KindAt(spot.Path());
  if (kind == Kind::kFolder) Fail(code::kPathFileAccess, spot.file, where);
  // Logged before the test for a missing file, so an attempt to read one shows in the log.
  log.push_back("read " + std::string(name));
  if (kind != Kind::kFile) Fail(code::kFileNotFound, spot.file, where);
  return std::make_unique<MemoryInput>(*this, std::string(name),
                                       files.at(*FileKey(spot.Path())),
                                       IdOf(spot.Path()));
}

std::unique_ptr<LockedFile> MemoryFileSystem::OpenLocked(std::string_view name,
                                                         Where where) {
  Hit("open", name, where);
  Spot spot = Place(name, true, where);
  if (KindAt(spot.Path()) == Kind::kFolder) {
    Fail(code::kPathFileAccess, spot.file, where);
  }
  // The file need not exist yet and nothing is locked so far; Lock does both the opening and the
  // locking.
  return std::make_unique<MemoryLock>(*this, std::move(spot), false);
}

std::unique_ptr<FileLock> MemoryFileSystem::OpenReadLocked(
    std::string_view name, Where where) {
  Hit("open", name, where);
  Spot spot = Place(name, true, where);
  if (KindAt(spot.Path()) == Kind::kFolder) {
    Fail(code::kPathFileAccess, spot.file, where);
  }
  return std::make_unique<MemoryLock>(*this, std::move(spot), true);
}

std::unique_ptr<Replacement> MemoryFileSystem::Replace(std::string_view name,
                                                       IfMadeMeanwhile ifMade,
                                                       Where where) {
  log.push_back("replace " + std::string(name));
  Hit("create", name, where);
  // A link at the end is followed, so the file behind it is replaced and the link stays.
  Spot spot = Place(name, true, where);
  if (KindAt(spot.Path()) == Kind::kFolder) {
    Fail(code::kPathFileAccess, spot.file, where);
  }
  return MemoryReplacement::Unlocked(*this, std::move(spot), ifMade, where);
}

std::unique_ptr<Replacement> MemoryFileSystem::ReplaceCopy(
    std::string_view name, std::string_view original, Where where) {
  log.push_back("copy " + std::string(original) + " to " + std::string(name));
  Hit("backup", name, where);
  // The original is followed through links and must be a file, but its bytes are not copied here:
  // the caller writes them to the replacement.
  Spot from = Place(original, true, where);
  Kind kind = KindAt(from.Path());
  if (kind == Kind::kFolder) Fail(code::kPathFileAccess, from.file, where);
  if (kind != Kind::kFile) Fail(code::kFileNotFound, from.file, where);
  // The name of the copy is not followed: a link there is itself replaced, and the file it leads
  // to is left as it is.
  Spot to = Place(name, false, where);
  if (KindAt(to.Path()) == Kind::kFolder) {
    Fail(code::kPathFileAccess, to.file, where);
  }
  return MemoryReplacement::CopyTo(*this, std::move(to), where);
}

void MemoryFileSystem::CheckWrite(std::string_view name, WriteCheck check,
                                  bool linkReplaced, Where where) {
  if (check == WriteCheck::kLinksOnTheWay) {
    // This check raises what the walk itself refuses, such as a link of another user. A missing
    // folder or a loop is not reported, since the Spot is dropped.
    WalkToOpen(name, !linkReplaced, where);
    return;
  }
  Spot spot = Place(name, !linkReplaced, where);
  const std::string path = spot.Path();
  const Kind kind = KindAt(path);
  if (kind == Kind::kFolder || (kind == Kind::kLink && !linkReplaced)) {
    Fail(code::kPathFileAccess, spot.file, where);
  }
  if (kind == Kind::kFile && Listed(readOnly, path)) {
    Fail(code::kPermissionDenied, spot.file, where);
  }
  const std::string& folder = *spot.folder;
  // Holds for an existing file too, because its replacement is made as a new file in the same
  // folder.
  if (Listed(shut, folder)) {
    throw Failure::Of(code::kPermissionDenied, spot.file, where)
        .Noting(FolderRefusedNote(folder.empty() ? "." : folder, user, false));
  }
}

std::unique_ptr<AppendFile> MemoryFileSystem::OpenAppend(std::string_view name,
                                                         Where where) {
  Hit("open", name, where);
  Spot spot = Place(name, false, where);
  std::string path = spot.Path();
  Kind kind = KindAt(path);
  if (kind == Kind::kFolder || kind == Kind::kLink) {
    Fail(code::kPathFileAccess, spot.file, where);
  }
  if (kind == Kind::kNone) {
    // A shut folder stands in the way of making a file but not of appending to one already there.
    if (Listed(shut, *spot.folder)) {
      Fail(code::kPermissionDenied, spot.file, where);
    }
    // Made empty at opening, so the file exists even if no line follows.
    files[path] = "";
  }
  log.push_back("open to append " + std::string(name));
  return std::make_unique<MemoryAppend>(*this, std::move(spot.file), path);
}

void MemoryFileSystem::SyncFolders(const std::vector<std::string>& names,
                                   Where where) {
  for (const std::string& name : names) {
    // All names are checked for planned faults before any folder is flushed.
    if (TakeFault("sync", name)) FailFolderNotFlushed(Ref(name), where);
  }
  FlushEachFolderOnce(
      names,
      [&](const std::string& name, Where at) {
        // Follows a link at the end, so the folder flushed is the one that holds the file itself.
        Spot spot = Find(name, true, at);
        return std::make_unique<MemoryFolderToFlush>(spot.folder,
                                                     std::move(spot.file));
      },
      where);
  // One entry lists all the names, as in "sync A/X A/Y", however few folders they share.
  std::string entry = "sync";
  for (const std::string& name : names) entry += " " + name;
  log.push_back(entry);
}

void MemoryFileSystem::Remove(std::string_view name, Where where) {
  Hit("remove", name, where);
  // A link at the end is not followed, so removing it leaves its target.
  Spot spot = Place(name, false, where);
  switch (KindAt(spot.Path())) {
    case Kind::kFolder:
      // Fail raises a failure and does not come back, so these two cases need no break.
      Fail(code::kPathFileAccess, spot.file, where);
    case Kind::kNone:
      Fail(code::kFileNotFound, spot.file, where);
    case Kind::kFile:
      files.erase(*FileKey(spot.Path()));
      break;
    case Kind::kLink:
      for (auto link = links.begin(); link != links.end(); ++link) {
        if (Canon(link->first) == spot.Path()) {
          links.erase(link);
          break;
        }
      }
      break;
  }
  log.push_back("remove " + std::string(name));
}

std::unique_ptr<PlayerFiles> MemoryFileSystem::PlayerFilesKeeping(
    const std::vector<std::string>& keep) {
  return std::make_unique<MemoryPlayerFiles>(*this, KeepSetOf(*this, keep));
}

std::vector<std::string> MemoryFileSystem::RegularFilesIn(
    std::string_view folder,
    const std::function<bool(std::string_view)>& wanted, size_t most,
    size_t lookAt) {
  std::vector<std::string> found;
  Spot spot;
  try {
    spot = Find(folder, true, Where::Here());
  } catch (const Failure&) {
    return found;  // a name that cannot be taken apart holds none
  }
  if (!spot.folder) return found;
  std::string path = spot.Path();
  // Find leaves "." and ".." in the last place as plain names, which KindAt would not know. For
  // "A/B/.." the folder is "A/B" and the path becomes "A".
  if (spot.base == ".") path = *spot.folder;
  if (spot.base == "..") path = Parent(*spot.folder).value_or("");
  if (KindAt(path) != Kind::kFolder) return found;
  size_t looked = 0;
  for (const std::string& name : NamesAt(path)) {
    // most limits the names returned and lookAt the entries examined, wanted or not. With lookAt
    // at 3 the fourth entry ends the loop. Names come sorted, so a limit keeps the first ones by
    // name.
    if (found.size() == most || looked++ == lookAt) break;
    int hops = 0;
    std::string entry = Join(path, name);
    if (KindAt(entry) == Kind::kLink) {
      auto [in, base] = LinkLeads(entry, hops);
      // A link that leads nowhere becomes the empty path, which KindAt calls a folder, so it is
      // not taken for a file.
      entry = in ? Join(*in, base) : "";
    }
    // The name returned is the one in this folder, also where a link leads to a file of another
    // name.
    if (wanted(name) && KindAt(entry) == Kind::kFile) found.push_back(name);
  }
  return found;
}

}  // namespace mq::testing
