/*
 * Compacts the entries in one pass, noting what leaves and which dates cannot be read, then brings
 * the bulletin limit and the month into line with what remains.
 */
#include "scorefile/purge.h"

#include <algorithm>
#include <optional>

#include "scorefile/load.h"

namespace mq {
namespace {

int16_t Age(long playedDayNumber, long todayDayNumber) {
  long age = todayDayNumber - playedDayNumber;
  // Clamped before the cast, which could otherwise wrap a date in 9999 into a large positive age.
  return static_cast<int16_t>(std::clamp<long>(age, -32768, 32767));
}

}  // namespace

PurgeResult PurgeEntries(ScoreFile list, int16_t purgeDays, Date today) {
  const long todayDayNumber = today.DayNumber();
  PurgeResult result;
  result.list = std::move(list);
  std::vector<EntryRecord>& entries = result.list.entries;
  size_t kept = 0;
  for (const EntryRecord& entry : entries) {
    std::optional<long> played = entry.LastPlayedDayNumber();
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
      // kept never passes the entry being read, so this overwrites only slots already examined.
      entries[kept++] = entry;
    }
  }
  // Cut before the two calls below, which must not see the stale tail.
  entries.resize(kept);
  SettleBulletinLimit(result.list);
  result.rolledOver = RollOverIfDue(result.list, today);
  return result;
}

}  // namespace mq
