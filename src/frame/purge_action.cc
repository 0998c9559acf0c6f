#include "frame/purge_action.h"

#include <memory>

#include "bulletins/leaders.h"
#include "bulletins/writer.h"
#include "dialogue/create_first.h"
#include "doorlib/numbers.h"
#include "doorlib/shared_write.h"
#include "doorlib/text_file.h"
#include "frame/run_context.h"
#include "scorefile/load.h"
#include "scorefile/purge.h"
#include "scorefile/score_format.h"

namespace mq {
namespace {

constexpr int kMessageColour = 7;

std::string Counted(long count, const std::string& one,
                    const std::string& more) {
  return std::to_string(count) + " " + (count == 1 ? one : more);
}

// A name as a summary line shows it: a hostile entry's name of thousands
// of characters would bury the line.
std::string Shown(std::string_view name) {
  constexpr size_t kLongest = 100;
  if (name.size() <= kLongest) return std::string(name);
  return std::string(name.substr(0, kLongest)) + "...";
}

std::string WhyNotDeleted(Removal removal) {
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

// Deletes the files of removed players; says what was done.
void DeletePlayerFiles(RunContext& run, const std::string& scoreFileName,
                       const LoadedList& loaded, const PurgeResult& purged) {
  std::vector<std::string> notDeleted;
  int deleted = 0;
  if (!purged.playerFiles.empty()) {
    // The list and its bulletins are never a player's to lose, whatever a
    // mangled entry names.
    std::vector<std::string> keep = {scoreFileName};
    for (const std::string* path :
         {&purged.list.asciiBulletinPath, &purged.list.ansiBulletinPath}) {
      if (!path->empty()) keep.push_back(*path);
    }
    std::unique_ptr<PlayerFiles> players = run.files.PlayerFilesKeeping(keep);
    for (const std::string& name : purged.playerFiles) {
      Removal removal = players->Remove(name);
      if (removal == Removal::kRemoved) {
        ++deleted;
      } else {
        notDeleted.push_back(Shown(name) + ": " + WhyNotDeleted(removal));
      }
    }
  }
  for (const std::string& name : purged.misshapen) {
    notDeleted.push_back(Shown(name) + ": its entry is malformed");
  }
  std::string change =
      loaded.change == PeriodChange::kReset      ? "the list was reset"
      : loaded.change == PeriodChange::kRollover ? "the month rolled over"
                                                 : "no period change";
  run.door.ShowLine(
      "Done: " +
          Counted(static_cast<long>(purged.list.entries.size()), "entry",
                  "entries") +
          " kept, " + std::to_string(purged.removed) + " removed, " + change +
          ", " + Counted(deleted, "player file", "player files") + " deleted.",
      kMessageColour);
  for (const std::string& line : notDeleted) {
    run.door.ShowLine("Player file not deleted: " + line + ".", kMessageColour);
  }
}

void WriteBulletins(RunContext& run, const PurgeResult& purged,
                    const ListSettings& settings) {
  const ScoreFile& list = purged.list;
  LeaderSentences leaders = LeaderSentencesOf(list, settings);
  std::vector<std::string> written;
  for (const BulletinFile& bulletin : BulletinsOf(list, settings)) {
    std::unique_ptr<LockedFile> lock = LockIfShared(run, bulletin.path);
    LocalTime now = run.door.Now();
    std::string posted = DateText(now) + " at " + TimeText(now);
    // A bulletin is made again from the list: one another run made
    // meanwhile is replaced, and nothing is lost.
    ReplaceFile(run.door, run.files, bulletin.path, std::move(lock),
                IfMadeMeanwhile::kReplace, [&](LineWriter& out) {
                  WriteBulletin(out, list, settings, bulletin.colours, leaders,
                                posted);
                });
    written.push_back(bulletin.path);
  }
  if (written.empty()) {
    run.door.ShowLine("No bulletin written: the list names none.",
                      kMessageColour);
    return;
  }
  run.files.SyncFolders(written);
  std::string shown;
  for (const std::string& path : written) {
    shown += (shown.empty() ? "" : ", ") + run.files.Resolve(path);
  }
  run.door.ShowLine("Bulletins written: " + shown + ".", kMessageColour);
}

}  // namespace

int RunPurge(RunContext& run, const std::string& scoreFileName,
             const std::string& typedName, int16_t purgeDays) {
  Door& door = run.door;
  FileSystem& files = run.files;
  if (!files.Exists(scoreFileName)) {
    ShowCreateFirst(door, scoreFileName);
    door.ShowLocal("mq38util: " + typedName + " (" +
                   files.Resolve(scoreFileName) +
                   ") does not exist; nothing was done.");
    return code::kFileNotFound;
  }
  door.ShowLine("Purging " + scoreFileName + " of all entries over" +
                    NumberText(purgeDays) + " days old.",
                kMessageColour);

  std::unique_ptr<LockedFile> lock;
  LoadedList loaded;
  ListSettings settings;
  try {
    lock = LockIfShared(run, scoreFileName);
    std::unique_ptr<InputFile> input =
        lock ? lock->Read() : files.OpenRead(scoreFileName);
    loaded = LoadScoreFile(
        std::make_shared<std::string>(ReadAll(*input, kLongestScoreFileLine)),
        run.today);
    settings = SettingsForPurge(run.installation, loaded.file);
  } catch (Failure& failure) {
    // A list that cannot be read faithfully is this file's failure.
    if (failure.file.given.empty()) {
      failure.file = {scoreFileName, files.Resolve(scoreFileName)};
    }
    throw;
  }
  PurgeResult purged =
      PurgeEntries(std::move(loaded.file), purgeDays, run.todayDayNumber);

  ReplaceFile(
      door, files, scoreFileName, std::move(lock), IfMadeMeanwhile::kGiveWay,
      [&](LineWriter& out) { WriteScoreFile(out, purged.list, settings); });
  try {
    files.SyncFolders({scoreFileName});
  } catch (Failure& failure) {
    // Until the shortened list is surely on disk, no player file goes.
    for (const std::string& name : purged.playerFiles) {
      failure.notes.push_back("Not deleted: " + Shown(name));
    }
    throw;
  }
  DeletePlayerFiles(run, scoreFileName, loaded, purged);
  WriteBulletins(run, purged, settings);
  return 0;
}

}  // namespace mq
