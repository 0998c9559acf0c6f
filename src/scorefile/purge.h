// The purge, in memory: every entry at least purgeDays days old, and every
// empty slot ("No Name"), leaves the list; the rest keep their order and
// exact text. An entry's age is today's day number minus that of its
// lastPlayed date, held to 16 bits: a date far ahead counts as the newest
// age, one far back as the oldest. A date that cannot be read (anything but
// mm-dd-yyyy in digits, with a month of 1 to 12 and a day of 1 to 31,
// EntryRecord::LastPlayedDayNumber) gives no age: such an entry is never old,
// and stays with its player file, unless it is an empty slot. The shortened
// list is settled as a fresh load of it would be: the count is the kept
// entries, a variable bulletin follows them, and a calendar-month list whose
// purge took the month's only plays rolls over now (once a month, as the load
// does); an every-N-days reset is the load's alone.
//
// The files of removed players are to be deleted once the shortened list is
// in place. A player file is outside input naming a path, so only a well-
// formed record (exactly nine commas) names one; the name of a misshapen
// record is given back apart, never to be deleted.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "doorlib/date.h"
#include "scorefile/score_file.h"

namespace mq {

struct PurgeResult {
  ScoreFile list;  // the kept entries
  int removed = 0;
  bool rolledOver = false;  // the kept entries rolled the month over
  // Removed entries other than empty slots, in list order.
  std::vector<EntryRecord> removedPlayers;
  // Kept entries whose date cannot be read, in list order.
  std::vector<EntryRecord> unreadableDates;
  std::vector<std::string> playerFiles;  // of removed players, to delete
  std::vector<std::string> misshapen;    // named by misshapen records
};

PurgeResult PurgeEntries(ScoreFile list, int16_t purgeDays, Date today);

}  // namespace mq
