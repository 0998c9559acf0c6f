// The purge, in memory: every entry at least purgeDays days old, and every
// empty slot ("No Name"), leaves the list; the rest keep their order and
// exact text. An entry's age is today's day number minus that of its
// lastPlayed date, held to 16 bits: a date too far off (letters read as the
// year 0, say) counts as the oldest age, or for a date far ahead as the
// newest. The shortened list is settled as a fresh load of it would be: the
// count is the kept entries, and a variable bulletin follows them.
//
// The files of removed players are to be deleted once the shortened list is
// in place. A player file is outside input naming a path, so only a well-
// formed record (exactly nine commas) names one; the name of a misshapen
// record is given back apart, never to be deleted.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "scorefile/score_file.h"

namespace mq {

struct PurgeResult {
  ScoreFile list;  // the kept entries
  int removed = 0;
  std::vector<std::string> playerFiles;  // of removed players, to delete
  std::vector<std::string> misshapen;    // named by misshapen records
};

PurgeResult PurgeEntries(ScoreFile list, int16_t purgeDays,
                         long todayDayNumber);

}  // namespace mq
