#include "scorefile/purge.h"

#include <algorithm>

#include "calendar/period_dates.h"
#include "scorefile/load.h"

namespace mq {
namespace {

int16_t EntryAge(const EntryRecord& entry, long todayDayNumber) {
  long age = todayDayNumber - DayNumberOfDate(entry.LastPlayed());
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
