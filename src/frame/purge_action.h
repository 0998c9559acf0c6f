// The purge action, the one road of a purge run:
//   the purge's decision (purge_plan.h): the identity, the existence test,
//     the read under shareMode 1's lock (held until the new list is in
//     place), the load, the purge in memory, the output-name check
//   "Purging NAME of all entries over N days old.", before the lock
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
