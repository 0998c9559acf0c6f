#include "frame/purge_plan.h"

#include <algorithm>

#include "bulletins/writer.h"
#include "dialogue/create_first.h"
#include "doorlib/dos_names.h"
#include "doorlib/numbers.h"
#include "doorlib/output_names.h"
#include "doorlib/text.h"
#include "frame/list_owner.h"
#include "frame/missing_list.h"
#include "frame/run_context.h"
#include "frame/run_files.h"
#include "frame/summary_lines.h"
#include "scorefile/score_format.h"

namespace mq {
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
void WarnIfNamesAreBesideTheList(RunContext& run, const ListFile& listFile,
                                 const ScoreFile& list) {
  try {
    const std::string folder = FolderPartOf(listFile.name);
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
    run.door.ShowLocal("mq38util: warning: names in " + listFile.typed +
                       " follow the current folder " +
                       FolderPath(run.files, "") + ", but " +
                       VisibleText(Shown(first)) + " is beside the list in " +
                       FolderPath(run.files, folder) + others + ".");
  } catch (const Failure&) {
    // Where the current folder or the list's cannot be named, no warning.
  }
}

// The list, its backup, the run log and the bulletins the purge writes,
// each bulletin to be checked against the others before anything is
// written.
std::vector<RunFile> RunFilesOf(RunContext& run, const ListFile& listFile,
                                const ScoreFile& list,
                                const ListSettings& settings) {
  std::vector<RunFile> bulletins;
  for (const BulletinFile& bulletin :
       BulletinsOf(list, settings, run.installation.addedBulletins)) {
    bulletins.push_back({bulletin.role, bulletin.path, true});
  }
  return RunFilesWithTheList(run, listFile, std::move(bulletins));
}

// The list, its backup, the run log (a preview's too, which writes none)
// and the bulletins: never a player's to lose, whatever a mangled entry
// names.
std::vector<std::string> KeptNames(RunContext& run,
                                   const std::vector<RunFile>& runFiles,
                                   const ScoreFile& list) {
  std::vector<std::string> keep;
  for (const RunFile& file : runFiles) keep.push_back(file.name);
  // Every bulletin name, also one this run does not write.
  for (const std::string* name :
       {&run.installation.runLog, &list.asciiBulletinPath,
        &list.ansiBulletinPath}) {
    if (!name->empty()) keep.push_back(*name);
  }
  for (const BulletinFile& added :
       AddedBulletinsOf(run.installation.addedBulletins)) {
    keep.push_back(added.path);
  }
  return keep;
}

}  // namespace

bool ListToPurgeIsThere(RunContext& run, const ListFile& list) {
  ActAsListOwner(run, list);
  // The names known before the list is read; those it names come after.
  std::vector<NameToWrite> known;
  if (list.backup) known.push_back({*list.backup, true});
  for (const BulletinFile& added :
       AddedBulletinsOf(run.installation.addedBulletins)) {
    known.push_back({added.path});
  }
  RefuseOtherUsersLinks(run, known);
  if (run.files.Exists(list.name)) return true;
  // Said before the create-first message's pause, not after it.
  const FileRef missing = SayListIsMissing(run, list);
  ShowCreateFirst(run.door, list.name);
  run.log.Failed(Failure::Of(code::kFileNotFound, missing));
  return false;
}

FileText ReadList(RunContext& run, const ListFile& list, FileLock* lock) {
  std::unique_ptr<InputFile> input =
      lock ? lock->Read() : run.files.OpenRead(list.name);
  FileText text = ReadScoreFileText(*input, list.ref);
  RecheckAListReplacedMeanwhile(run, list, input->Opened());
  return text;
}

PurgePlan PlanPurge(RunContext& run, const ListFile& list, FileText text,
                    int16_t purgeDays) {
  LoadedList loaded = LoadScoreFile(std::move(text), list.ref, run.today);
  ListSettings settings =
      SettingsForPurge(run.installation, loaded.file, list.ref);
  WarnIfNamesAreBesideTheList(run, list, loaded.file);
  PurgePlan plan{loaded.change, loaded.resetCleared, std::move(settings),
                 PurgeEntries(std::move(loaded.file), purgeDays, run.today),
                 nullptr};
  const std::vector<RunFile> runFiles =
      RunFilesOf(run, list, plan.purged.list, plan.settings);
  RefuseCollidingRunFiles(run, runFiles);
  std::vector<NameToWrite> bulletins;
  for (const RunFile& file : runFiles) {
    if (file.output) bulletins.push_back({file.name});
  }
  RefuseOtherUsersLinks(run, bulletins);
  if (!plan.purged.playerFiles.empty()) {
    plan.players = run.files.PlayerFilesKeeping(
        KeptNames(run, runFiles, plan.purged.list));
  }
  return plan;
}

PlayerFileVerdicts TryPlayerFiles(PurgePlan& plan, bool deleting) {
  PlayerFileVerdicts verdicts;
  for (const std::string& name : plan.purged.playerFiles) {
    verdicts.emplace_back(name, deleting ? plan.players->Remove(name)
                                         : plan.players->Check(name));
  }
  plan.players.reset();
  return verdicts;
}

long DeletedCount(const PlayerFileVerdicts& verdicts) {
  return std::count_if(
      verdicts.begin(), verdicts.end(),
      [](const auto& verdict) { return verdict.second == Removal::kRemoved; });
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
  const long deleted = DeletedCount(verdicts);
  // An empty place removed is no player: "3 removed (2 players, 1 empty
  // place)" where the summary names two.
  const long players = static_cast<long>(purged.removedPlayers.size());
  const long empty = purged.removed - players;
  std::string removed = std::to_string(purged.removed) + " removed";
  if (empty > 0) {
    removed += " (" +
               (players > 0 ? Counted(players, "player", "players") + ", "
                            : std::string()) +
               Counted(empty, "empty place", "empty places") + ")";
  }
  return Counted(static_cast<long>(purged.list.entries.size()), "entry",
                 "entries") +
         " kept, " + removed + ", " + change + ", " +
         Counted(deleted, "player file", "player files") + " deleted";
}

}  // namespace mq
