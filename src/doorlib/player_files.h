// Which player files a purge may delete, and in what order each name is
// checked: the rules of file_system.h's PlayerFiles, written once for every
// file layer. Each layer brings only its means of walking folders
// (FolderWalk): opening a folder relative to the one before, looking at an
// entry without following a link, and unlinking it.
//
// A player file's name is outside input naming a path. It is checked in
// this order, and the first check that refuses it gives the reason:
// 1. by the name alone: one longer than kLongestPath is too long; one that
//    cannot be taken apart, or starts at the root, at an unmapped drive or
//    at a server (a UNC name), is outside the tree; then, component by
//    component, a ".." is outside the tree and a component longer than
//    kLongestName too long;
// 2. by the walk, from the current folder (or the folder a mapped drive
//    stands for) down through each folder on the way: a link, a file or a
//    missing folder there, or another mount;
// 3. at the last component, in the folder the walk reached: a temporary name
//    of this program (as given or as it is on disk); one of the run's own
//    files (the list, its backup, the run log, a bulletin: the same file,
//    or the same folder and a name equal ignoring case, whether the file
//    is there yet or not); not there, not a regular file, behind a mount
//    point.
// Only a name that passes all of them is deleted. A name whose last
// component is "." stands for the folder the walk reached: not a regular
// file.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "doorlib/dos_names.h"
#include "doorlib/file_system.h"

namespace mq {

// The longest whole name the system takes (POSIX's PATH_MAX, less the NUL).
inline constexpr size_t kLongestPath = 4095;

// Where the walk to a player file goes: from the current folder, or from
// the folder a mapped drive stands for, down through folders, to file.
struct PlayerFileWay {
  std::optional<Removal> refused;          // by the name alone
  std::optional<std::string> driveFolder;  // nullopt: the current folder
  std::vector<std::string> folders;        // "." left out
  std::string file;                        // empty: the name ends at a folder
};

// The way to a player file, or why its name alone refuses it (step 1).
PlayerFileWay WayToPlayerFile(std::string_view name, const DriveMap& drives);

// The names never to be deleted as a player's (the list, its backup, the
// run log, the bulletins): their facts, as Identify gives them. Taken
// before the run writes anything, so that a link to the list as it was is
// kept after the list is replaced.
using KeepSet = std::vector<NameFacts>;
KeepSet KeepSetOf(FileSystem& files, const std::vector<std::string>& keep);

// What a walk found under the last component's name.
struct FoundEntry {
  std::optional<Removal> missing;  // not there, or it could not be looked at
  std::string onDisk;              // its name as it is on disk
  bool regular = false;            // a regular file (never a link)
  bool behindMount = false;        // a file mounted there
  FileId file;                     // its identity
  // The identity of the folder it is in, also where nothing has the name.
  FileId folder;
};

// The verdict on the last component (step 3): kRemoved when it may go.
Removal JudgePlayerFile(std::string_view given, const FoundEntry& found,
                        const KeepSet& keep);

// One file layer's means of walking to a player file: one walk at a time,
// each begun by Start. A folder or a file once opened may be held for the
// walks after it.
class FolderWalk {
 public:
  virtual ~FolderWalk() = default;
  // Begins the walk at the way's first folder; nullopt once there, else
  // why not. A layer may refuse a way by a limit of its own here.
  virtual std::optional<Removal> Start(const PlayerFileWay& way) = 0;
  // Goes down into a folder of the one reached, never through a link and
  // never into another mount; nullopt once there, else why not.
  virtual std::optional<Removal> Enter(const std::string& folder) = 0;
  // The entry of that name in the folder reached, not following a link.
  virtual FoundEntry Look(const std::string& name) = 0;
  // Deletes the entry Look last found: kRemoved, or why not.
  virtual Removal Unlink() = 0;
  // What Unlink would give for the entry Look last found, as far as the
  // layer can tell without deleting it; where that is kRemoved, the walks
  // after it find that folder's names as they would after the deletion.
  virtual Removal CheckUnlink() = 0;
};

// Player-file deletion by these rules over a layer's walk.
class WalkedPlayerFiles : public PlayerFiles {
 public:
  WalkedPlayerFiles(const DriveMap& drives, KeepSet keep,
                    std::unique_ptr<FolderWalk> walk);
  Removal Remove(std::string_view name) override;
  Removal Check(std::string_view name) override;

 private:
  // The checks, then the deletion or, with deleting false, its check.
  Removal Judge(std::string_view name, bool deleting);

  const DriveMap& drives_;
  KeepSet keep_;
  std::unique_ptr<FolderWalk> walk_;
  // The entries Check passed (each folder's identity and the name on disk):
  // gone, as far as the checks after them are concerned.
  std::set<std::tuple<uint64_t, uint64_t, std::string>> passed_;
};

}  // namespace mq
