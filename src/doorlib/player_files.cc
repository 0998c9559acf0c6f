#include "doorlib/player_files.h"

#include "doorlib/dos_names.h"
#include "doorlib/temporary_names.h"

namespace mq {
namespace {

// One of the run's own files by its name: the same folder and, as given or
// as on disk, the same name ignoring case; or, with byIdentity, the same
// file.
bool Kept(const KeepSet& keep, const FoundEntry& found, std::string_view given,
          bool byIdentity) {
  for (const NameFacts& kept : keep) {
    if (byIdentity) {
      if (kept.file && *kept.file == found.file) return true;
      continue;
    }
    if (!kept.folder || *kept.folder != found.folder) continue;
    for (std::string_view name : {given, std::string_view(found.onDisk)}) {
      if (SameIgnoringCase(kept.base, name)) return true;
    }
  }
  return false;
}

// Refused by the parsed name alone: where it starts, then its components
// in order.
std::optional<Removal> RefusedByName(const DosName& dos) {
  if (dos.start == DosName::Start::kRoot || dos.start == DosName::Start::kUnc ||
      (dos.start == DosName::Start::kDrive && !dos.driveFolder)) {
    return Removal::kOutsideTree;
  }
  for (const std::string& component : dos.components) {
    if (component == "..") return Removal::kOutsideTree;
    if (component.size() > kLongestName) return Removal::kNameTooLong;
  }
  return std::nullopt;
}

}  // namespace

PlayerFileWay WayToPlayerFile(std::string_view name, const DriveMap& drives) {
  PlayerFileWay way;
  if (name.size() > kLongestPath) {
    way.refused = Removal::kNameTooLong;
    return way;
  }
  std::optional<DosName> dos;
  try {
    dos = ParseDosName(name, drives);
  } catch (const Failure&) {
    way.refused = Removal::kOutsideTree;
    return way;
  }
  way.refused = RefusedByName(*dos);
  if (way.refused) return way;
  way.driveFolder = dos->driveFolder;
  way.file = dos->components.back();
  dos->components.pop_back();
  for (std::string& folder : dos->components) {
    if (folder != ".") way.folders.push_back(std::move(folder));
  }
  if (way.file == ".") way.file.clear();
  return way;
}

KeepSet KeepSetOf(FileSystem& files, const std::vector<std::string>& keep) {
  KeepSet set;
  for (const std::string& name : keep) set.push_back(files.Identify(name));
  return set;
}

Removal JudgePlayerFile(std::string_view given, const FoundEntry& found,
                        const KeepSet& keep) {
  if (IsTemporaryName(given) || IsTemporaryName(found.onDisk)) {
    return Removal::kTemporary;
  }
  // One of the run's own names is kept whether it has a file yet or not
  // (a backup a purge is about to make), so that a preview and the purge
  // give it the same reason.
  if (Kept(keep, found, given, false)) return Removal::kListOrBulletin;
  if (found.missing) return *found.missing;
  if (!found.regular) return Removal::kNotRegular;
  if (found.behindMount) return Removal::kBehindMount;
  if (Kept(keep, found, given, true)) return Removal::kListOrBulletin;
  return Removal::kRemoved;
}

WalkedPlayerFiles::WalkedPlayerFiles(const DriveMap& drives, KeepSet keep,
                                     std::unique_ptr<FolderWalk> walk)
    : drives_(drives), keep_(std::move(keep)), walk_(std::move(walk)) {}

Removal WalkedPlayerFiles::Remove(std::string_view name) {
  return Judge(name, true);
}

Removal WalkedPlayerFiles::Check(std::string_view name) {
  return Judge(name, false);
}

Removal WalkedPlayerFiles::Judge(std::string_view name, bool deleting) {
  PlayerFileWay way = WayToPlayerFile(name, drives_);
  if (way.refused) return *way.refused;
  if (std::optional<Removal> refused = walk_->Start(way)) return *refused;
  for (const std::string& folder : way.folders) {
    if (std::optional<Removal> refused = walk_->Enter(folder)) return *refused;
  }
  if (way.file.empty()) return Removal::kNotRegular;  // the folder itself
  FoundEntry found = walk_->Look(way.file);
  auto entry =
      std::tuple(found.folder.volume, found.folder.index, found.onDisk);
  if (!found.missing && passed_.contains(entry)) {
    found.missing = Removal::kNotFound;  // deleted, had this been a purge
  }
  Removal verdict = JudgePlayerFile(way.file, found, keep_);
  if (verdict != Removal::kRemoved) return verdict;
  if (deleting) return walk_->Unlink();
  verdict = walk_->CheckUnlink();
  if (verdict == Removal::kRemoved) passed_.insert(std::move(entry));
  return verdict;
}

}  // namespace mq
