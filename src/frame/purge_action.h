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
#pragma once

#include <cstdint>
#include <string>

namespace mq {

struct RunContext;

// The run's exit status: 0, or 53 when the list is missing.
int RunPurge(RunContext& run, const std::string& scoreFileName,
             const std::string& typedName, int16_t purgeDays);

}  // namespace mq
