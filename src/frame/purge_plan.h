// What a purge decides before it writes anything, in the steps that the
// purge (purge_action.h) and its preview (preview_action.h) both take, so
// that the preview shows what the purge then does:
//   as root, the identity the run acts as (list_owner.h)
//   the existence test (the create-first message, status 53, when the list
//     is missing)
//   the list read and loaded once, a due period change applied
//   a warning when the list's relative names are found beside the list and
//     not in the current folder (a run from the wrong folder)
//   the purge, in memory
//   a bulletin name that stands for the list, its backup, the run log,
//     another bulletin or a temporary file refused, and a run log that
//     stands for any of them (run_files.h)
//   each player file tried, or with deleting false only checked
// and the figures of the summary they lead to.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "doorlib/file_system.h"
#include "doorlib/text_file.h"
#include "frame/list_file.h"
#include "scorefile/list_settings.h"
#include "scorefile/load.h"
#include "scorefile/purge.h"

namespace mq {

struct RunContext;

struct PurgePlan {
  PeriodChange change = PeriodChange::kNone;  // the load's
  size_t resetCleared = 0;                    // the entries a reset emptied
  ListSettings settings;
  PurgeResult purged;
  // The deletion of the removed players' files, keeping the run's own
  // files as they were before anything was written; none where no player
  // file is to go.
  std::unique_ptr<PlayerFiles> players;
};

// As root, the identity the run acts as taken; then true when the list is
// there, false (the create-first message shown, status 53) when not.
bool ListToPurgeIsThere(RunContext& run, const ListFile& list);

// The list's whole text, read through its lock where it has one; the file
// is closed again before anything is written. A run as root reads only the
// list it checked (list_owner.h).
FileText ReadList(RunContext& run, const ListFile& list, FileLock* lock);

// The text loaded (a due period change applied), the run's settings, the
// warning of a run from the wrong folder, the purge in memory, and the
// bulletins checked against the list, its backup, the run log and each
// other (64).
PurgePlan PlanPurge(RunContext& run, const ListFile& list, FileText text,
                    int16_t purgeDays);

// Each player file the purge tries, in list order, with what became of it:
// deleted, or with deleting false only checked (PlayerFiles::Check), by the
// same rules. The folders the deletion held are let go after: the
// bulletins may be written in them.
using PlayerFileVerdicts = std::vector<std::pair<std::string_view, Removal>>;
PlayerFileVerdicts TryPlayerFiles(PurgePlan& plan, bool deleting);

// How many of the player files were deleted (or, checked, would be).
long DeletedCount(const PlayerFileVerdicts& verdicts);

// The summary's figures: "3 entries kept, 1 removed, no period change, 1
// player file deleted", the removed counted apart where empty places are
// among them: "3 removed (2 players, 1 empty place)".
std::string SummaryFigures(const PurgePlan& plan,
                           const PlayerFileVerdicts& verdicts);

}  // namespace mq
