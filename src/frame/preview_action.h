// The preview action: what a purge of the same day count would do now,
// with nothing changed. It takes the purge's own steps up to its first
// write (purge_plan.h), under the identity the purge would take and, under
// shareMode 1, a read lock on the list while it is read, so that it fails
// where the purge would fail before writing (53 with the create-first
// message, 63, 64, 70, ...); then it runs the player-file deletion's checks
// without deleting, and shows, in the order the purge would act:
//   the period change, and what it would record
//   "Would remove: NAME, last played MM-DD-YYYY." for each player removed,
//     and "Would keep: ..." for each entry kept because its date cannot be
//     read, as the summary's "Removed:" and "Kept:" lines
//   "Would delete player file: NAME." or "Would keep player file: NAME:
//     REASON." for each player file, the misshapen records' last
//   the bulletins that would be written, by the files their names stand for
//   the summary's figures, and that nothing was changed
// It writes no file and changes none (contents, mode, times); only access
// times may move.
#pragma once

#include <cstdint>
#include <string>

namespace mq {

struct RunContext;

// The run's exit status: 0, or 53 when the list is missing.
int RunPreview(RunContext& run, const std::string& scoreFileName,
               const std::string& typedName, int16_t purgeDays);

}  // namespace mq
