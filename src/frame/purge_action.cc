#include "frame/purge_action.h"

#include <memory>
#include <optional>

#include "bulletins/leaders.h"
#include "bulletins/writer.h"
#include "doorlib/numbers.h"
#include "doorlib/palette.h"
#include "doorlib/shared_write.h"
#include "doorlib/text_file.h"
#include "frame/list_file.h"
#include "frame/purge_plan.h"
#include "frame/run_context.h"
#include "frame/run_files.h"
#include "frame/summary_lines.h"
#include "scorefile/score_format.h"

namespace mq {
namespace {

// What the purge did: the "Done" line, then each player removed, each entry
// kept because its date cannot be read, each player file that was to go
// and did not, with the reason (the misshapen records' last), and the
// backup kept. The run log gets the figures.
void ShowSummary(RunContext& run, const ListFile& listFile,
                 const PurgePlan& plan, const PlayerFileVerdicts& verdicts,
                 const std::optional<std::string>& backup) {
  const PurgeResult& purged = plan.purged;
  auto show = [&](const std::string& line) {
    run.door.ShowLine(line, kMessageColour);
  };
  const std::string figures = SummaryFigures(plan, verdicts);
  show("Done: " + listFile.name + ": " + figures + ".");
  const long kept =
      static_cast<long>(purged.misshapen.size() + verdicts.size()) -
      DeletedCount(verdicts);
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

// The bulletins written, named and their folders flushed: all of them, or
// those written before a failure, which the report that follows names.
void ShowBulletinsWritten(RunContext& run,
                          const std::vector<std::string>& written,
                          bool failed) {
  run.log.Add(
      Counted(static_cast<long>(written.size()), "bulletin", "bulletins") +
      " written");
  if (written.empty()) {
    if (!failed) {
      run.door.ShowLine("No bulletin written: the list names none.",
                        kMessageColour);
    }
    return;
  }
  try {
    run.files.SyncFolders(written);
  } catch (const Failure&) {
    // After a failure, the failure the run ends in is the one to report.
    if (!failed) throw;
  }
  run.door.ShowLine(
      "Bulletins written: " + FilesNamed(run.files, written) + ".",
      kMessageColour);
}

void WriteBulletins(RunContext& run, const PurgeResult& purged,
                    const ListSettings& settings) {
  const ScoreFile& list = purged.list;
  LeaderSentences leaders = LeaderSentencesOf(list, settings);
  std::vector<std::string> written;
  try {
    for (const BulletinFile& bulletin :
         BulletinsOf(list, settings, run.installation.addedBulletins)) {
      std::unique_ptr<LockedFile> lock = LockIfShared(run, bulletin.path);
      const LocalTime posted = run.door.Now();
      // A bulletin is made again from the list: one another run made
      // meanwhile is replaced, and nothing is lost.
      ReplaceFile(run.door, run.files, bulletin.path, std::move(lock),
                  IfMadeMeanwhile::kReplace, [&](LineWriter& out) {
                    bulletin.write(out, list, settings, bulletin.colours,
                                   leaders, posted);
                  });
      written.push_back(bulletin.path);
    }
  } catch (const Failure&) {
    ShowBulletinsWritten(run, written, true);
    throw;
  }
  ShowBulletinsWritten(run, written, false);
}

}  // namespace

int RunPurge(RunContext& run, const std::string& scoreFileName,
             const std::string& typedName, int16_t purgeDays) {
  Door& door = run.door;
  FileSystem& files = run.files;
  const ListFile list = ListNamed(run, scoreFileName, typedName);
  if (!ListToPurgeIsThere(run, list)) return code::kFileNotFound;
  door.ShowLine("Purging " + list.name + " of all entries over" +
                    NumberText(purgeDays) + " days old.",
                kMessageColour);

  std::unique_ptr<LockedFile> lock = LockIfShared(run, list.name);
  PurgePlan plan =
      PlanPurge(run, list, ReadList(run, list, lock.get()), purgeDays);
  const PurgeResult& purged = plan.purged;

  std::optional<std::string> backup = KeepListBackup(run, list, lock.get());
  ReplaceFile(door, files, list.name, std::move(lock),
              IfMadeMeanwhile::kGiveWay, [&](LineWriter& out) {
                WriteScoreFile(out, purged.list, plan.settings);
              });
  try {
    files.SyncFolders({list.name});
  } catch (Failure& failure) {
    // Until the shortened list is surely on disk, no player file goes.
    for (const std::string& name : purged.playerFiles) {
      failure.notes.push_back("Not deleted: " + Shown(name));
    }
    throw;
  }
  ShowSummary(run, list, plan, TryPlayerFiles(plan, true), backup);
  WriteBulletins(run, purged, plan.settings);
  return 0;
}

}  // namespace mq
