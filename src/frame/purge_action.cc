#include "frame/purge_action.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "bulletins/leaders.h"
#include "bulletins/writer.h"
#include "dialogue/create_first.h"
#include "doorlib/dos_names.h"
#include "doorlib/numbers.h"
#include "doorlib/output_names.h"
#include "doorlib/palette.h"
#include "doorlib/shared_write.h"
#include "doorlib/text.h"
#include "doorlib/text_file.h"
#include "frame/list_owner.h"
#include "frame/missing_list.h"
#include "frame/run_context.h"
#include "frame/run_files.h"
#include "scorefile/load.h"
#include "scorefile/purge.h"
#include "scorefile/score_format.h"

namespace mq {

namespace {

constexpr size_t kLongestShown = 100;

void AppendShown(std::string& text, std::string_view name) {
  if (name.size() <= kLongestShown) {
    text += name;
  } else {
    text += name.substr(0, kLongestShown);
    text += "...";
  }
}

}  // namespace

std::string Shown(std::string_view name) {
  std::string text;
  AppendShown(text, name);
  return text;
}

// Views of whole literals: built as strings, the compiler stores them in
// pieces, and the pieces read as misspelt words to a package checker.
std::string_view WhyNotDeleted(Removal removal) {
  switch (removal) {
    case Removal::kRemoved:
      return "deleted";
    case Removal::kNotFound:
      return "not found";
    case Removal::kOutsideTree:
      return "outside the folder tree (an absolute name, \"..\", an unmapped "
             "drive or a linked folder)";
    case Removal::kNotRegular:
      return "not a regular file";
    case Removal::kBehindMount:
      return "behind a mount point";
    case Removal::kListOrBulletin:
      return "it is the list or one of its bulletins";
    case Removal::kTemporary:
      return "it is a temporary file of mq38util";
    case Removal::kNameTooLong:
      return "the name is too long";
    case Removal::kRefusedBySystem:
      return "the system refused to delete it";
  }
  return "";
}

void AppendRemovedPlayer(std::string& text, const EntryRecord& entry) {
  AppendShown(text, entry.Name());
  text += ", last played ";
  text += entry.LastPlayed();
  text += '.';
}

std::string UnreadableDateText(const EntryRecord& entry) {
  return Shown(entry.Name()) + ": its date \"" +
         VisibleText(entry.LastPlayed()) + "\" cannot be read.";
}

namespace {

// A folder as a message shows it: its path without the "." that named it.
std::string FolderPath(FileSystem& files, const std::string& folder) {
  std::string path = files.Resolve(folder + ".");
  size_t size = path.size();
  if (size >= 2 && path[size - 1] == '.' &&
      (path[size - 2] == '/' || path[size - 2] == '\\')) {
    path.resize(size > 2 ? size - 2 : size - 1);
  }
  return path;
}

// A run started in the wrong folder: a relative bulletin or player-file name
// of the list is missing from the current folder but stands beside the
// list. One line says so, before anything is changed, and the run goes on.
// Names found in the current folder (a door whose files follow a folder
// apart from the list's) tell nothing, nor do names that cannot even be
// looked at.
void WarnIfNamesAreBesideTheList(RunContext& run,
                                 const std::string& scoreFileName,
                                 const std::string& typedName,
                                 const ScoreFile& list) {
  try {
    const std::string folder = FolderPartOf(scoreFileName);
    if (folder.empty()) return;
    std::vector<std::string_view> names = {list.asciiBulletinPath,
                                           list.ansiBulletinPath};
    for (const EntryRecord& entry : list.entries) {
      if (entry.IsWellFormed()) names.push_back(entry.PlayerFile());
    }
    std::string_view first;
    long beside = 0;
    for (std::string_view name : names) {
      try {
        if (name.empty() || ParseDosName(name, DriveMap()).start !=
                                DosName::Start::kCurrentFolder) {
          continue;
        }
        if (run.files.Exists(name) ||
            !run.files.Exists(folder + std::string(name))) {
          continue;
        }
      } catch (const Failure&) {
        continue;
      }
      if (beside++ == 0) first = name;
    }
    if (beside == 0) return;
    std::string others;
    if (beside > 1) {
      others = std::string(beside == 2 ? ", and so is " : ", and so are ") +
               Counted(beside - 1, "more name", "more names");
    }
    run.door.ShowLocal("mq38util: warning: names in " + typedName +
                       " follow the current folder " +
                       FolderPath(run.files, "") + ", but " +
                       VisibleText(Shown(first)) + " is beside the list in " +
                       FolderPath(run.files, folder) + others + ".");
  } catch (const Failure&) {
    // Where the current folder or the list's cannot be named, no warning.
  }
}

// What the purge did: the "Done" line, then each player removed, each entry
// kept because its date cannot be read, each player file that was to go
// and did not, with the reason (the misshapen records' last), and the
// backup kept. The run log gets the figures.
void ShowSummary(RunContext& run, const std::string& scoreFileName,
                 const PurgePlan& plan, const PlayerFileVerdicts& verdicts,
                 const std::optional<std::string>& backup) {
  const PurgeResult& purged = plan.purged;
  auto show = [&](const std::string& line) {
    run.door.ShowLine(line, kMessageColour);
  };
  const std::string figures = SummaryFigures(plan, verdicts);
  show("Done: " + scoreFileName + ": " + figures + ".");
  size_t kept = purged.misshapen.size();
  for (const auto& verdict : verdicts)
    kept += verdict.second != Removal::kRemoved;
  run.log.Add(figures + " and " + std::to_string(kept) + " not deleted");
  // A large list's purge shows thousands of these: one line's room serves.
  std::string line;
  for (const EntryRecord& entry : purged.removedPlayers) {
    line = "Removed: ";
    AppendRemovedPlayer(line, entry);
    show(line);
  }
  for (const EntryRecord& entry : purged.unreadableDates) {
    show("Kept: " + UnreadableDateText(entry));
  }
  for (const auto& [name, removal] : verdicts) {
    if (removal == Removal::kRemoved) continue;
    show("Player file not deleted: " + Shown(name) + ": " +
         std::string(WhyNotDeleted(removal)) + ".");
  }
  for (const std::string& name : purged.misshapen) {
    show("Player file not deleted: " + Shown(name) + ": " +
         std::string(kMalformedEntry) + ".");
  }
  if (backup) {
    show("Backup: " + *backup + ".");
    run.log.Add("backup " + *backup);
  }
}

// The list, its backup, the run log and the bulletins the purge writes,
// each bulletin to be checked against the others before anything is
// written.
std::vector<RunFile> RunFilesOf(RunContext& run,
                                const std::string& scoreFileName,
                                const ScoreFile& list,
                                const ListSettings& settings) {
  std::vector<RunFile> bulletins;
  for (const BulletinFile& bulletin :
       BulletinsOf(list, settings, run.installation.addedBulletins)) {
    bulletins.push_back({bulletin.role, bulletin.path, true});
  }
  return RunFilesWithTheList(run, scoreFileName, std::move(bulletins));
}

void WriteBulletins(RunContext& run, const PurgeResult& purged,
                    const ListSettings& settings) {
  const ScoreFile& list = purged.list;
  LeaderSentences leaders = LeaderSentencesOf(list, settings);
  std::vector<std::string> written;
  for (const BulletinFile& bulletin :
       BulletinsOf(list, settings, run.installation.addedBulletins)) {
    std::unique_ptr<LockedFile> lock = LockIfShared(run, bulletin.path);
    LocalTime now = run.door.Now();
    std::string posted = DateOf(now).Text() + " at " + TimeText(now);
    // A bulletin is made again from the list: one another run made
    // meanwhile is replaced, and nothing is lost.
    ReplaceFile(run.door, run.files, bulletin.path, std::move(lock),
                IfMadeMeanwhile::kReplace, [&](LineWriter& out) {
                  bulletin.write(out, list, settings, bulletin.colours, leaders,
                                 posted);
                });
    written.push_back(bulletin.path);
  }
  run.log.Add(
      Counted(static_cast<long>(written.size()), "bulletin", "bulletins") +
      " written");
  if (written.empty()) {
    run.door.ShowLine("No bulletin written: the list names none.",
                      kMessageColour);
    return;
  }
  run.files.SyncFolders(written);
  run.door.ShowLine(
      "Bulletins written: " + FilesNamed(run.files, written) + ".",
      kMessageColour);
}

}  // namespace

PlayerFileVerdicts TryPlayerFiles(RunContext& run,
                                  const std::string& scoreFileName,
                                  const PurgeResult& purged, bool deleting) {
  PlayerFileVerdicts verdicts;
  if (purged.playerFiles.empty()) return verdicts;
  // The list, its backup, the run log and the bulletins are never a
  // player's to lose, whatever a mangled entry names.
  const AddedBulletins& added = run.installation.addedBulletins;
  std::vector<std::string> keep;
  for (const RunFile& file : RunFilesWithTheList(run, scoreFileName, {})) {
    keep.push_back(file.name);
  }
  for (const std::string* path :
       {&purged.list.asciiBulletinPath, &purged.list.ansiBulletinPath,
        &added.utf8AnsiPath, &added.htmlPath}) {
    if (!path->empty()) keep.push_back(*path);
  }
  std::unique_ptr<PlayerFiles> players = run.files.PlayerFilesKeeping(keep);
  for (const std::string& name : purged.playerFiles) {
    verdicts.emplace_back(
        name, deleting ? players->Remove(name) : players->Check(name));
  }
  return verdicts;
}

std::string SummaryFigures(const PurgePlan& plan,
                           const PlayerFileVerdicts& verdicts) {
  const PurgeResult& purged = plan.purged;
  std::string change = "no period change";
  if (plan.change == PeriodChange::kReset) {
    change = "the list was reset (" +
             Counted(static_cast<long>(plan.resetCleared), "entry", "entries") +
             " cleared)";
  } else if (plan.change == PeriodChange::kRollover || purged.rolledOver) {
    change = "the month rolled over";
  }
  long deleted = std::count_if(
      verdicts.begin(), verdicts.end(),
      [](const auto& verdict) { return verdict.second == Removal::kRemoved; });
  return Counted(static_cast<long>(purged.list.entries.size()), "entry",
                 "entries") +
         " kept, " + std::to_string(purged.removed) + " removed, " + change +
         ", " + Counted(deleted, "player file", "player files") + " deleted";
}

std::string FilesNamed(FileSystem& files,
                       const std::vector<std::string>& names) {
  std::string shown;
  for (const std::string& name : names) {
    shown += (shown.empty() ? "" : ", ") + files.Identify(name).path;
  }
  return shown;
}

bool ListToPurgeIsThere(RunContext& run, const std::string& scoreFileName,
                        const std::string& typedName) {
  ActAsListOwner(run, scoreFileName);
  if (run.files.Exists(scoreFileName)) return true;
  // Said before the create-first message's pause, not after it.
  const FileRef missing = SayListIsMissing(run, scoreFileName, typedName);
  ShowCreateFirst(run.door, scoreFileName);
  run.log.Failed(Failure::Of(code::kFileNotFound, missing));
  return false;
}

FileText ReadList(FileSystem& files, const FileRef& list, FileLock* lock) {
  std::unique_ptr<InputFile> input =
      lock ? lock->Read() : files.OpenRead(list.given);
  return ReadScoreFileText(*input, list);
}

PurgePlan PlanPurge(RunContext& run, const std::string& typedName,
                    const FileRef& list, FileText text, int16_t purgeDays) {
  LoadedList loaded = LoadScoreFile(std::move(text), list, run.today);
  ListSettings settings = SettingsForPurge(run.installation, loaded.file, list);
  WarnIfNamesAreBesideTheList(run, list.given, typedName, loaded.file);
  PurgePlan plan{loaded.change, loaded.resetCleared, std::move(settings),
                 PurgeEntries(std::move(loaded.file), purgeDays, run.today)};
  RefuseCollidingRunFiles(
      run, RunFilesOf(run, list.given, plan.purged.list, plan.settings));
  return plan;
}

int RunPurge(RunContext& run, const std::string& scoreFileName,
             const std::string& typedName, int16_t purgeDays) {
  Door& door = run.door;
  FileSystem& files = run.files;
  if (!ListToPurgeIsThere(run, scoreFileName, typedName)) {
    return code::kFileNotFound;
  }
  door.ShowLine("Purging " + scoreFileName + " of all entries over" +
                    NumberText(purgeDays) + " days old.",
                kMessageColour);

  const FileRef list{scoreFileName, files.Resolve(scoreFileName)};
  std::unique_ptr<LockedFile> lock = LockIfShared(run, scoreFileName);
  const PurgePlan plan = PlanPurge(
      run, typedName, list, ReadList(files, list, lock.get()), purgeDays);
  const PurgeResult& purged = plan.purged;

  std::optional<std::string> backup =
      KeepListBackup(run, scoreFileName, lock.get());
  ReplaceFile(door, files, scoreFileName, std::move(lock),
              IfMadeMeanwhile::kGiveWay, [&](LineWriter& out) {
                WriteScoreFile(out, purged.list, plan.settings);
              });
  try {
    files.SyncFolders({scoreFileName});
  } catch (Failure& failure) {
    // Until the shortened list is surely on disk, no player file goes.
    for (const std::string& name : purged.playerFiles) {
      failure.notes.push_back("Not deleted: " + Shown(name));
    }
    throw;
  }
  ShowSummary(run, scoreFileName, plan,
              TryPlayerFiles(run, scoreFileName, purged, true), backup);
  WriteBulletins(run, purged, plan.settings);
  return 0;
}

}  // namespace mq
