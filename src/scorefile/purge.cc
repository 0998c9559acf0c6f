#include "scorefile/purge.h"

#include <algorithm>

#include "calendar/period_dates.h"
#include "doorlib/day_number.h"
#include "scorefile/load.h"

namespace mq {
namespace {

// The day number of a lastPlayed date. Ten characters with digits where
// mm-dd-yyyy has them, as the door writes every date, are read straight
// from those digits: that gives the number DayNumberOfDate reads from them
// whatever stands between, and it takes every other text.
long DayNumberOfLastPlayed(std::string_view date) {
  auto digit = [&](size_t at) { return date[at] - '0'; };
  auto isDigit = [&](size_t at) {
    return static_cast<unsigned>(digit(at)) <= 9;
  };
  if (date.size() != 10 || !isDigit(0) || !isDigit(1) || !isDigit(3) ||
      !isDigit(4) || !isDigit(6) || !isDigit(7) || !isDigit(8) || !isDigit(9)) {
    return DayNumberOfDate(date);
  }
  long month = digit(0) * 10 + digit(1);
  long day = digit(3) * 10 + digit(4);
  long year = ((digit(6) * 10 + digit(7)) * 10 + digit(8)) * 10 + digit(9);
  return DayNumberOf(year, month, day);
}

int16_t EntryAge(const EntryRecord& entry, long todayDayNumber) {
  long age = todayDayNumber - DayNumberOfLastPlayed(entry.LastPlayed());
  return static_cast<int16_t>(std::clamp<long>(age, -32768, 32767));
}

}  // namespace

PurgeResult PurgeEntries(ScoreFile list, int16_t purgeDays,
                         long todayDayNumber) {
  PurgeResult result;
  result.list = std::move(list);
  std::vector<EntryRecord>& entries = result.list.entries;
  size_t kept = 0;
  for (const EntryRecord& entry : entries) {
    if (purgeDays <= EntryAge(entry, todayDayNumber)) {
      ++result.removed;
      std::string_view playerFile = entry.PlayerFile();
      if (playerFile.empty()) continue;
      (entry.IsWellFormed() ? result.playerFiles : result.misshapen)
          .emplace_back(playerFile);
    } else if (entry.Name() == kPlaceholderName) {
      ++result.removed;
    } else {
      entries[kept++] = entry;
    }
  }
  entries.resize(kept);
  SettleBulletinLimit(result.list);
  return result;
}

}  // namespace mq
