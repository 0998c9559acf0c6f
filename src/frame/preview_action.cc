#include "frame/preview_action.h"

#include <memory>

#include "bulletins/leaders.h"
#include "bulletins/writer.h"
#include "doorlib/palette.h"
#include "doorlib/text.h"
#include "frame/list_file.h"
#include "frame/purge_plan.h"
#include "frame/run_context.h"
#include "frame/summary_lines.h"

namespace mq {
namespace {

// The sentence as a line shows it: without the blanks that centre it in a
// bulletin.
std::string Uncentred(std::string sentence) {
  TrimText(sentence);
  return sentence;
}

// The period change the purge would make, and what it would record: the
// prior leader and the period he led, in the bulletins' own words, and the
// next reset date.
void ShowPeriodChange(Door& door, const PurgePlan& plan) {
  const ScoreFile& list = plan.purged.list;
  std::string change;
  if (plan.change == PeriodChange::kReset) {
    change = "Would reset the list (" +
             Counted(static_cast<long>(plan.resetCleared), "entry", "entries") +
             " cleared)";
  } else if (plan.change == PeriodChange::kRollover || plan.purged.rolledOver) {
    change = "Would roll the month over";
  } else {
    door.ShowLine("Would make no period change.", kMessageColour);
    return;
  }
  LeaderSentences leaders = LeaderSentencesOf(list, plan.settings);
  door.ShowLine(change + ", recording: " + Uncentred(leaders.priorLeaderLine) +
                    " " + Shown(Uncentred(leaders.priorLeaderScoreLine)) +
                    " Next reset date " +
                    list.header.period.nextResetDate.Text() + ".",
                kMessageColour);
}

// Each player file the purge would try, in list order, and what would
// become of it; then those of misshapen records, which it never tries.
void ShowPlayerFiles(Door& door, const PurgePlan& plan,
                     const PlayerFileVerdicts& verdicts) {
  auto show = [&](const std::string& line) {
    door.ShowLine(line, kMessageColour);
  };
  for (const auto& [name, removal] : verdicts) {
    if (removal == Removal::kRemoved) {
      show("Would delete player file: " + Shown(name) + ".");
    } else {
      show("Would keep player file: " + Shown(name) + ": " +
           std::string(WhyNotDeleted(removal)) + ".");
    }
  }
  for (const std::string& name : plan.purged.misshapen) {
    show("Would keep player file: " + Shown(name) + ": " +
         std::string(kMalformedEntry) + ".");
  }
}

// Where the purge would stop: the failure a check of one of its writes
// gave, with a line of what the purge would have done by then.
[[noreturn]] void StopAt(Failure failure, int16_t purgeDays,
                         const std::string& done) {
  failure.notes.push_back(
      "Preview of /PURGE:" + std::to_string(purgeDays) + ": the purge would " +
      (done.empty() ? "" : done + ", then ") + "stop at " +
      (failure.file.resolved.empty() ? failure.file.given
                                     : failure.file.resolved) +
      " (" + std::to_string(failure.code) + ")" +
      (done.empty() ? " before it changes anything" : "") +
      "; nothing was changed.");
  throw failure;
}

// The writes the purge would make before the player files, in its order:
// the backup (a link at its name replaced) and the list.
void CheckTheListsWrites(RunContext& run, const ListFile& list,
                         int16_t purgeDays) {
  using Check = FileSystem::WriteCheck;
  try {
    if (list.backup)
      run.files.CheckWrite(*list.backup, Check::kEverything, true);
    run.files.CheckWrite(list.name, Check::kEverything);
  } catch (const Failure& failure) {
    StopAt(failure, purgeDays, "");
  }
}

// Each bulletin the purge would write, checked in its order; then the line
// that names them.
void ShowBulletins(RunContext& run, const PurgePlan& plan, int16_t purgeDays,
                   const PlayerFileVerdicts& verdicts) {
  std::vector<std::string> paths;
  for (const BulletinFile& bulletin : BulletinsOf(
           plan.purged.list, plan.settings, run.installation.addedBulletins)) {
    try {
      run.files.CheckWrite(bulletin.path, FileSystem::WriteCheck::kEverything);
    } catch (const Failure& failure) {
      const long deleted = DeletedCount(verdicts);
      std::string done = "rewrite the list";
      if (deleted > 0) {
        done += std::string(paths.empty() ? " and" : ",") + " delete " +
                Counted(deleted, "player file", "player files");
      }
      if (!paths.empty()) {
        done += " and write " + Counted(static_cast<long>(paths.size()),
                                        "bulletin", "bulletins");
      }
      StopAt(failure, purgeDays, done);
    }
    paths.push_back(bulletin.path);
  }
  run.door.ShowLine(
      paths.empty()
          ? "Would write no bulletin: the list names none."
          : "Would write bulletins: " + FilesNamed(run.files, paths) + ".",
      kMessageColour);
}

}  // namespace

int RunPreview(RunContext& run, const std::string& scoreFileName,
               const std::string& typedName, int16_t purgeDays) {
  const ListFile list = ListNamed(run, scoreFileName, typedName);
  if (!ListToPurgeIsThere(run, list)) return code::kFileNotFound;
  FileText text;
  {
    // Held while the list is read and no longer: a preview keeps no door
    // node waiting while it looks at player files.
    std::unique_ptr<FileLock> lock = ReadLockIfShared(run, list.name);
    text = ReadList(run, list, lock.get());
  }
  PurgePlan plan = PlanPurge(run, list, std::move(text), purgeDays);

  ShowPeriodChange(run.door, plan);
  CheckTheListsWrites(run, list, purgeDays);
  std::string line;
  for (const EntryRecord& entry : plan.purged.removedPlayers) {
    line = "Would remove: ";
    AppendRemovedPlayer(line, entry);
    run.door.ShowLine(line, kMessageColour);
  }
  for (const EntryRecord& entry : plan.purged.unreadableDates) {
    run.door.ShowLine("Would keep: " + UnreadableDateText(entry),
                      kMessageColour);
  }
  const PlayerFileVerdicts verdicts = TryPlayerFiles(plan, false);
  ShowPlayerFiles(run.door, plan, verdicts);
  ShowBulletins(run, plan, purgeDays, verdicts);
  run.door.ShowLine("Preview of /PURGE:" + std::to_string(purgeDays) + ": " +
                        list.name + ": " + SummaryFigures(plan, verdicts) +
                        "; nothing was changed.",
                    kMessageColour);
  return 0;
}

}  // namespace mq
