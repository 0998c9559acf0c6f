#include "scorefile/purge.h"

#include <algorithm>
#include <optional>

#include "calendar/period_dates.h"
#include "doorlib/day_number.h"
#include "scorefile/load.h"

namespace mq {
namespace {

// The day number of a lastPlayed date that can be read: two digits, a dash,
// two digits, a dash and four digits, with a month of 1 to 12 and a day of
// 1 to 31 (a day past the month's end runs on into the next, as the door's
// own conversion takes it). Any other text is no date.
std::optional<long> DayNumberOfLastPlayed(std::string_view date) {
  if (date.size() != 10) return std::nullopt;
  long parts[3] = {};  // month, day, year
  size_t part = 0;
  for (size_t at = 0; at < date.size(); ++at) {
    if (at == 2 || at == 5) {
      if (date[at] != '-') return std::nullopt;
      ++part;
      continue;
    }
    unsigned digit = static_cast<unsigned char>(date[at]) - unsigned{'0'};
    if (digit > 9) return std::nullopt;
    parts[part] = parts[part] * 10 + static_cast<long>(digit);
  }
  auto [month, day, year] = parts;
  if (month < 1 || month > 12 || day < 1 || day > 31) return std::nullopt;
  return DayNumberOf(year, month, day);
}

int16_t Age(long playedDayNumber, long todayDayNumber) {
  long age = todayDayNumber - playedDayNumber;
  return static_cast<int16_t>(std::clamp<long>(age, -32768, 32767));
}

}  // namespace

PurgeResult PurgeEntries(ScoreFile list, int16_t purgeDays,
                         std::string_view today) {
  const long todayDayNumber = DayNumberOfDate(today);
  PurgeResult result;
  result.list = std::move(list);
  std::vector<EntryRecord>& entries = result.list.entries;
  size_t kept = 0;
  for (const EntryRecord& entry : entries) {
    std::optional<long> played = DayNumberOfLastPlayed(entry.LastPlayed());
    bool emptySlot = entry.Name() == kPlaceholderName;
    if (played && purgeDays <= Age(*played, todayDayNumber)) {
      ++result.removed;
      if (!emptySlot) result.removedPlayers.push_back(entry);
      std::string_view playerFile = entry.PlayerFile();
      if (playerFile.empty()) continue;
      (entry.IsWellFormed() ? result.playerFiles : result.misshapen)
          .emplace_back(playerFile);
    } else if (emptySlot) {
      ++result.removed;
    } else {
      if (!played) result.unreadableDates.push_back(entry);
      entries[kept++] = entry;
    }
  }
  entries.resize(kept);
  SettleBulletinLimit(result.list);
  result.rolledOver = RollOverIfDue(result.list, today);
  return result;
}

}  // namespace mq
