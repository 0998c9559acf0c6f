#include "scorefile/purge.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "calendar/period_dates.h"
#include "doorlib/date.h"

namespace mq {
namespace {

constexpr Date kToday = Date::Of(2026, 2, 14);

// The bulletin is fixed at 10 so that settling the shortened list leaves the limit alone; a test
// of the variable rule overrides both values.
ScoreFile ListOf(const std::vector<std::string>& entries) {
  ScoreFile list;
  list.header.bulletinLimit = 10;
  list.header.fixedBulletin = 1;
  list.SetEntries(entries);
  return list;
}

std::vector<std::string> Lines(const std::vector<EntryRecord>& records) {
  std::vector<std::string> lines;
  for (const EntryRecord& record : records) lines.emplace_back(record.Line());
  return lines;
}

TEST(PurgeEntries, RemovesOldEntriesAndEmptySlotsKeepingTheOrder) {
  std::vector<std::string> entries = {
      "1,Six days,,,,0,,,,02-08-2026",    // stays
      "2,Seven days,,,,0,,,,02-07-2026",  // removed: exactly 7 days
      "3,Future,,,,0,,,,02-20-2026",      // a negative age stays
      "4,No Name,,,,0,,,,02-13-2026",     // an empty slot goes
      "5,no name,,,,0,,,,02-13-2026",     // not the placeholder: stays
      "6,Letters,,,,0,,,,xx-yy-zzzz",     // no date: never old
      "7,Far ahead,,,,0,,,,01-01-9999",   // the newest age
      "8,Far back,,,,0,,,,01-01-0001",    // the oldest age
  };
  PurgeResult purged = PurgeEntries(ListOf(entries), 7, kToday);
  EXPECT_EQ(Lines(purged.list.entries),
            (std::vector<std::string>{entries[0], entries[2], entries[4],
                                      entries[5], entries[6]}));
  EXPECT_EQ(purged.removed, 3);
}

// What the summary tells: the players removed (not the empty slots), and
// the entries kept because their date cannot be read, each in list order.
TEST(PurgeEntries, GivesBackTheRemovedPlayersAndTheDatesThatCannotBeRead) {
  PurgeResult purged = PurgeEntries(
      ListOf({"1,Old,,,,0,,,,01-01-2026", "2,Letters,,,,0,,,,xx-yy-zzzz",
              "3,No Name,,,,0,,,,01-01-2026",  // old and empty
              "4,No Name,,,,0,,,,13-01-2026",  // no date, empty
              "5,Young,,,,0,,,,02-13-2026", "6,Older,,,,0,,,,12-01-2025",
              "7,Short,,,,0,,,,2-1"}),
      21, kToday);
  EXPECT_EQ(Lines(purged.removedPlayers),
            (std::vector<std::string>{"1,Old,,,,0,,,,01-01-2026",
                                      "6,Older,,,,0,,,,12-01-2025"}));
  EXPECT_EQ(Lines(purged.unreadableDates),
            (std::vector<std::string>{"2,Letters,,,,0,,,,xx-yy-zzzz",
                                      "7,Short,,,,0,,,,2-1"}));
  EXPECT_EQ(purged.removed, 4);
}

// The placeholder here is dated today, so its name alone removes it.
TEST(PurgeEntries, AnEmptyOrFullyPurgedListLeavesNoEntries) {
  for (auto entries :
       {std::vector<std::string>{},
        std::vector<std::string>{"1,A,,,,0,,,,01-01-2026",
                                 "0,No Name,,,,0,,,,02-14-2026"}}) {
    PurgeResult purged = PurgeEntries(ListOf(entries), 21, kToday);
    EXPECT_TRUE(purged.list.entries.empty());
    EXPECT_EQ(purged.removed, static_cast<int>(entries.size()));
  }
}

TEST(PurgeEntries, NamesTheFilesOfRemovedPlayersOnly) {
  PurgeResult purged = PurgeEntries(
      ListOf({"1,Old,,,,0,,,OLD.PLR,01-01-2026",
              "2,Young,,,,0,,,YOUNG.PLR,02-13-2026",
              "3,No Name,,,,0,,,SLOT.PLR,02-13-2026",  // empty, too young
              "4,Older,,,,0,,,OLDER.PLR,01-02-2026",
              "5,Nofile,,,,0,,,,01-01-2026",
              // Text after a tenth comma: a misshapen record.
              "6,Evil,,,,0,,,SCORES.SCR,01-01-2026,x",
              // A date that cannot be read costs no file, empty slot or not.
              "7,Garbled,,,,0,,,KEEP.PLR,01-0l-2026",
              "8,No Name,,,,0,,,SLOT2.PLR,00-00-0000"}),
      21, kToday);
  EXPECT_EQ(purged.playerFiles,
            (std::vector<std::string>{"OLD.PLR", "OLDER.PLR"}));
  EXPECT_EQ(purged.misshapen, std::vector<std::string>{"SCORES.SCR"});
  EXPECT_EQ(purged.removed, 6);
}

// Of the 25 entries, 13 are 44 days old and go. The 12 left are more than nine, so a variable
// limit becomes 12; one entry left does not touch the loaded 25.
TEST(PurgeEntries, TheShortenedListIsSettledAsAFreshLoadWouldBe) {
  std::vector<std::string> young(12, "1,A,,,,0,,,,02-13-2026");
  std::vector<std::string> entries = young;
  entries.insert(entries.end(), 13, "2,B,,,,0,,,,01-01-2026");
  struct Case {
    int16_t fixedBulletin;
    int16_t loadedLimit;  // after the load: 25 for a variable bulletin
    std::vector<std::string> entries;
    int16_t limit;
  } cases[] = {
      {0, 25, entries, 12},     // a variable bulletin follows the entries
      {0, 25, {young[0]}, 25},  // nine or fewer: the limit stays
      {1, 10, entries, 10},
  };
  for (const Case& c : cases) {
    ScoreFile list = ListOf(c.entries);
    list.header.fixedBulletin = c.fixedBulletin;
    list.header.bulletinLimit = c.loadedLimit;
    EXPECT_EQ(PurgeEntries(list, 21, kToday).list.header.bulletinLimit,
              c.limit);
  }
}

TEST(PurgeEntries, AnAgeIsCountedFromADateThatCanBeRead) {
  // Every day around two leap days and several year ends, and the edges of
  // what reads: an entry is removed at exactly its age.
  std::vector<std::string> dates = {"01-01-0000", "12-31-9999", "02-30-2026",
                                    "04-31-2026", "01-31-2026", "12-01-2026"};
  for (long day = DayNumberOf(2023, 12, 1); day <= DayNumberOf(2028, 3, 31);
       ++day) {
    dates.push_back(Date::OfDayNumber(day).Text());
  }
  for (const std::string& date : dates) {
    long age = std::clamp<long>(
        kToday.DayNumber() - Date::Read(date)->DayNumber(), -32768, 32767);
    ScoreFile list = ListOf({"1,A,,,,0,,,," + date});
    EXPECT_EQ(PurgeEntries(list, static_cast<int16_t>(age), kToday).removed, 1)
        << date;
    if (age == 32767) continue;
    EXPECT_EQ(PurgeEntries(list, static_cast<int16_t>(age + 1), kToday).removed,
              0)
        << date;
  }
}

TEST(PurgeEntries, ADateThatCannotBeReadIsNeverOld) {
  for (const char* date :
       {"00-15-2026", "13-01-2026", "02-00-2026", "12-32-2025", "99-99-9999",
        "00-00-0000", "1-02-2026", "01-02-26", " 1-02-2026", "01/02/2026",
        "0a-02-2026", "01-02-2o26", "-1-02-2026", "01-02-+026", "xx-yy-zzzz",
        ""}) {
    ScoreFile list = ListOf({"1,A,,,,0,,,A.PLR," + std::string(date)});
    PurgeResult purged = PurgeEntries(list, 1, kToday);
    EXPECT_EQ(purged.removed, 0) << date;
    EXPECT_EQ(purged.unreadableDates.size(), 1u) << date;
    EXPECT_TRUE(purged.playerFiles.empty()) << date;
  }
}

// The month rolls over once the purge has taken this month's only plays, as
// a load of the purged list would do; the once-a-month rule and the reset
// interval hold as on the load.
TEST(PurgeEntries, APurgeThatTakesTheMonthsOnlyPlaysRollsTheMonthOver) {
  const std::string second = "500,Second,0,,,0,,,,01-28-2026";
  const PeriodDates january = MonthDates(Date::Of(2026, 1, 14));
  const PeriodDates february = MonthDates(kToday);
  struct Case {
    std::vector<std::string> entries;
    PeriodDates dates;
    int16_t resetDays;
    bool rolled;
  } cases[] = {
      {{"0,No Name,0,,,0,,,,02-01-2026", second}, january, 0, true},
      {{"1,Early,0,,,0,,,,02-01-2026", second}, january, 0, true},  // /PURGE:10
      {{"0,No Name,0,,,0,,,,02-01-2026"}, january, 0, true},        // none kept
      {{"1,Today,0,,,0,,,,02-14-2026", second}, january, 0, false},
      {{"0,No Name,0,,,0,,,,02-01-2026", second}, february, 0, false},
      {{"0,No Name,0,,,0,,,,02-01-2026", second}, january, 30, false},
  };
  for (const Case& c : cases) {
    ScoreFile list = ListOf(c.entries);
    list.header.period = c.dates;
    list.header.resetDays = c.resetDays;
    list.priorLeaderRecord = "prior";
    PurgeResult purged = PurgeEntries(list, 10, kToday);
    EXPECT_EQ(purged.rolledOver, c.rolled) << c.entries[0];
    if (c.rolled) {
      EXPECT_EQ(purged.list.header.period, february);
      EXPECT_EQ(purged.list.priorLeaderRecord,
                purged.list.entries.empty() ? "" : second);
    } else {
      EXPECT_EQ(purged.list.header.period, c.dates);
      EXPECT_EQ(purged.list.priorLeaderRecord, "prior");
    }
  }
}

// 32767 is the largest int16_t, the type in which the header holds its bulletin limit. One-day-old
// entries all survive a limit of 21.
TEST(PurgeEntries, TheLargestEntryCountEnds) {
  PurgeResult purged = PurgeEntries(
      ListOf(std::vector<std::string>(32767, "1,A,,,,0,,,,02-13-2026")), 21,
      kToday);
  EXPECT_EQ(purged.list.entries.size(), 32767u);
}

}  // namespace
}  // namespace mq
