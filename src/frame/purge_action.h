// The purge action, the one road of a purge run:
//   the existence test (the create-first message when the list is missing)
//   "Purging NAME of all entries over N days old."
//   under shareMode 1, the list's lock, held until the new list is in place
//   the list read and loaded once, a due period change applied
//   the purge, in memory
//   the list written once; its folder flushed
//   the files of removed players deleted
//   the bulletins written, each under its own lock; their folders flushed
#pragma once

#include <cstdint>
#include <string>

namespace mq {

struct RunContext;

void RunPurge(RunContext& run, const std::string& scoreFileName,
              int16_t purgeDays);

}  // namespace mq
