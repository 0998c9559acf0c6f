// The purge action, the one road of a purge run:
//   as root, the identity of the list's owner taken (list_owner.h)
//   the existence test (the create-first message, status 53, when the list
//     is missing)
//   "Purging NAME of all entries over N days old."
//   under shareMode 1, the list's lock, held until the new list is in place
//   the list read and loaded once, a due period change applied
//   a warning when the list's relative names are found beside the list and
//     not in the current folder (a run from the wrong folder)
//   the purge, in memory
//   a bulletin name that stands for the list, its backup, the run log,
//     another bulletin or a temporary file refused, and a run log that
//     stands for any of them (run_files.h)
//   with MQUTIL_BACKUP=1, the list as it is kept as its backup, under the
//     lock (doorlib/backup.h)
//   the list written once; its folder flushed
//   the files of removed players deleted
//   a summary: what was kept, removed and changed, each player removed,
//     each entry kept because its date cannot be read, each player file not
//     deleted and why, the backup kept; its figures go to the run log
//   the bulletins written, each under its own lock; their folders flushed;
//     a line naming the files replaced (where a name is a link, its target)
// Names in the list (bulletins, player files) that are not absolute follow
// the current folder, as on DOS: the summary shows where they led.
//
// The steps up to the first write are the purge's decision, and its
// preview (preview_action.h) takes the same steps; so do the texts of the
// lines both show.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "doorlib/failure.h"
#include "doorlib/file_system.h"
#include "doorlib/text_file.h"
#include "scorefile/list_settings.h"
#include "scorefile/load.h"
#include "scorefile/purge.h"

namespace mq {

struct RunContext;

// The run's exit status: 0, or 53 when the list is missing.
int RunPurge(RunContext& run, const std::string& scoreFileName,
             const std::string& typedName, int16_t purgeDays);

// What a purge decides before it writes anything.
struct PurgePlan {
  PeriodChange change = PeriodChange::kNone;  // the load's
  size_t resetCleared = 0;                    // the entries a reset emptied
  ListSettings settings;
  PurgeResult purged;
};

// As root, the identity of the list's owner taken; then true when the list
// is there, false (the create-first message shown, status 53) when not.
bool ListToPurgeIsThere(RunContext& run, const std::string& scoreFileName,
                        const std::string& typedName);

// The list's whole text, read through its lock where it has one; the file
// is closed again before anything is written.
FileText ReadList(FileSystem& files, const FileRef& list, FileLock* lock);

// The text loaded (a due period change applied), the run's settings, the
// warning of a run from the wrong folder, the purge in memory, and the
// bulletins checked against the list, its backup, the run log and each
// other (64).
PurgePlan PlanPurge(RunContext& run, const std::string& typedName,
                    const FileRef& list, FileText text, int16_t purgeDays);

// Each player file the purge tries, in list order, with what became of it:
// deleted, or with deleting false only checked (PlayerFiles::Check).
using PlayerFileVerdicts = std::vector<std::pair<std::string_view, Removal>>;
PlayerFileVerdicts TryPlayerFiles(RunContext& run,
                                  const std::string& scoreFileName,
                                  const PurgeResult& purged, bool deleting);

// The summary's figures: "3 entries kept, 1 removed, no period change, 1
// player file deleted".
std::string SummaryFigures(const PurgePlan& plan,
                           const PlayerFileVerdicts& verdicts);

// A name as a summary line shows it: a hostile entry's name of thousands
// of characters would bury the line.
std::string Shown(std::string_view name);
// Why a player file stays.
std::string_view WhyNotDeleted(Removal removal);
inline constexpr std::string_view kMalformedEntry = "its entry is malformed";
// Adds "NAME, last played 01-05-2026." to the text.
void AppendRemovedPlayer(std::string& text, const EntryRecord& entry);
// "NAME: its date "xx-yy-zzzz" cannot be read."
std::string UnreadableDateText(const EntryRecord& entry);
// The files names stand for, joined by commas: where a name is a link, the
// file it leads to.
std::string FilesNamed(FileSystem& files,
                       const std::vector<std::string>& names);

}  // namespace mq
