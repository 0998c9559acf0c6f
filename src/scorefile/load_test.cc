/*
 * Runs score files built as strings through LoadScoreFile and checks what the load works out
 * beyond parsing: the bulletin limit, trimmed paths, the calendar-month rollover and the
 * every-N-days reset. ScoreText assembles a file around the parts a test varies, and Entries
 * supplies generated records. Load hands the text over with a fixed today, so results do not
 * depend on the clock.
 */
#include "scorefile/load.h"

#include <gtest/gtest.h>

namespace mq {
namespace {

constexpr Date kToday = Date::Of(2026, 2, 14);
// Next reset, then prior period end and start, in the header's order: the dates a rollover in
// February 2026 leaves, so a list holding them does not roll again.
constexpr const char* kMonthDates = "02-28-2026,01-31-2026,01-01-2026";

// A score file as text: header numbers, entry lines and the rest fixed.
std::string ScoreText(const std::string& numbers, const std::string& dates,
                      const std::vector<std::string>& entries,
                      const std::string& paths = "A.ASC\r\nA.ANS\r\n") {
  // Nine numbers and three dates make the twelve fields the parse requires. The third number must
  // equal entries.size(), or the parse refuses the text.
  std::string text = numbers + "," + dates + "\r\n" + paths +
                     "prior\r\ntitle\r\ncolumns\r\nrule\r\n";
  for (const std::string& entry : entries) text += entry + "\r\n";
  return text + "closing\r\n";
}

LoadedList Load(std::string text, Date today = kToday) {
  return LoadScoreFile(FileText(text), {"SCORES.SCR", "SCORES.SCR"}, today);
}

std::vector<std::string> Entries(int count, const std::string& date) {
  std::vector<std::string> entries;
  for (int i = 1; i <= count; ++i) {
    // Nine commas with the date last make a well-formed record, as in 1,P1,,,,0,,,,02-13-2026.
    entries.push_back(std::to_string(i) + ",P" + std::to_string(i) +
                      ",,,,0,,,," + date);
  }
  return entries;
}

TEST(LoadScoreFile, SettlesTheBulletinLimit) {
  struct Case {
    int entryCount;
    const char* numbers;  // fileLimit .. resetDays
    // The header's own limit is 10 in every row. With fixedBulletin, the fourth number, at 0, 25
    // entries raise it to 25, while 9 leave it.
    int16_t bulletinLimit;
  } cases[] = {
      {0, " 99, 10, 0, 1, 1, 0, 0, 0, 0", 10},
      {25, " 99, 10, 25, 1, 1, 0, 0, 0, 0", 10},
      {25, " 99, 10, 25, 0, 1, 0, 0, 0, 0", 25},  // variable: every entry
      {9, " 99, 10, 9, 0, 1, 0, 0, 0, 0", 10},
  };
  for (const Case& c : cases) {
    LoadedList loaded = Load(
        ScoreText(c.numbers, kMonthDates, Entries(c.entryCount, "02-13-2026")));
    EXPECT_EQ(loaded.file.entries.size(), static_cast<size_t>(c.entryCount));
    EXPECT_EQ(loaded.file.header.bulletinLimit, c.bulletinLimit) << c.numbers;
    // The positions after the last entry hold the empty text.
    EXPECT_EQ(loaded.file.At(c.entryCount + 1).Line(), "");
    // resetDays is 0 and the dates are already this month's, so neither a reset nor a rollover is
    // due.
    EXPECT_EQ(loaded.change, PeriodChange::kNone);
  }
}

TEST(LoadScoreFile, TrimsThePaths) {
  LoadedList loaded =
      Load(ScoreText(" 99, 10, 0, 1, 1, 0, 0, 0, 0", kMonthDates, {},
                     "  C:\\A.ASC  \r\n C:\\A.ANS\r\n"));
  EXPECT_EQ(loaded.file.asciiBulletinPath, "C:\\A.ASC");
  EXPECT_EQ(loaded.file.ansiBulletinPath, "C:\\A.ANS");
}

TEST(LoadScoreFile, RollsOverAMonthInWhichNobodyHasPlayedOnce) {
  struct Case {
    std::vector<std::string> entries;
    const char* dates;
    // One play in kToday's month and year holds the rollover back. The last row differs from
    // kMonthDates by a day in one date, which is enough to roll.
    bool rolled;
  } cases[] = {
      {{"1,A,,,,0,,,,02-13-2026"}, "old,old,old", false},
      {{"1,A,,,,0,,,,01-31-2026", "2,B,,,,0,,,,02-01-2026"},
       "old,old,old",
       false},
      {{"1,A,,,,0,,,,01-31-2026"}, "old,old,old", true},
      {{"1,A,,,,0,,,,02-13-2025"}, "old,old,old", true},  // another year
      {{"02-2026"}, "old,old,old", true},  // too short to hold a date
      {{}, "old,old,old", true},           // an empty list too
      // The dates are this month's already: it has rolled over.
      {{"1,A,,,,0,,,,01-31-2026"}, kMonthDates, false},
      {{"1,A,,,,0,,,,01-31-2026"}, "02-28-2026,01-31-2026,01-02-2026", true},
  };
  for (const Case& c : cases) {
    LoadedList loaded = Load(ScoreText(
        " 99, 10, " + std::to_string(c.entries.size()) + ", 1, 1, 0, 0, 0, 0",
        c.dates, c.entries));
    const ScoreFile& file = loaded.file;
    EXPECT_EQ(loaded.change == PeriodChange::kRollover, c.rolled) << c.dates;
    if (c.rolled) {
      EXPECT_EQ(file.header.period.nextResetDate.Text(), "02-28-2026");
      EXPECT_EQ(file.header.period.priorPeriodStart.Text(), "01-01-2026");
      EXPECT_EQ(file.header.period.priorPeriodEnd.Text(), "01-31-2026");
      // The first entry becomes the prior leader; an empty list clears the old one.
      EXPECT_EQ(file.priorLeaderRecord, c.entries.empty() ? "" : c.entries[0]);
    } else {
      EXPECT_EQ(file.priorLeaderRecord, "prior");
    }
  }
}

// A next reset date that spells no date is read by the number rule
// (header.h), and kept as it is while the list does not reset.
TEST(LoadScoreFile, ResetsWhenTheNextResetDateHasCome) {
  // A trailing blank makes even tomorrow's date count as due, while 3-01-2026, short of a digit,
  // does not.
  for (auto [next, reset] : {std::pair{"02-14-2026", true},
                             {"02-11-2026", true},
                             {"02-15-2026", false},
                             {"13-01-2025", true},
                             {"xx-yy-zzzz", true},
                             {"02-15-2026 ", true},
                             {"3-01-2026", false}}) {
    LoadedList loaded =
        Load(ScoreText(" 99, 20, 12, 1, 1, 0, 0, 0, 30",
                       std::string(next) + ",01-15-2026,12-16-2025",
                       Entries(12, "02-13-2026")));
    const ScoreFile& file = loaded.file;
    if (!reset) {
      EXPECT_EQ(file.entries.size(), 12u) << next;
      EXPECT_EQ(file.header.period.nextResetDate.Text(), next);
      EXPECT_EQ(loaded.change, PeriodChange::kNone);
      EXPECT_EQ(loaded.resetCleared, 0u);
      continue;
    }
    EXPECT_EQ(loaded.change, PeriodChange::kReset);
    EXPECT_EQ(loaded.resetCleared, 12u);
    EXPECT_TRUE(file.entries.empty()) << next;
    // The header's 20 gives way to 10, although the bulletin is fixed.
    EXPECT_EQ(file.header.bulletinLimit, 10);
    EXPECT_EQ(file.priorLeaderRecord, Entries(1, "02-13-2026")[0]);
    for (int i = 1; i <= 10; ++i) EXPECT_EQ(file.At(i).Line(), "");
    // The new period starts on the day of the reset.
    EXPECT_EQ(file.header.period.priorPeriodEnd.Text(), "02-14-2026");
    // resetDays is 30: 14 days reach 02-28 and 16 more reach 03-16.
    EXPECT_EQ(file.header.period.nextResetDate.Text(), "03-16-2026");
    // The old prior period end becomes the new prior start, replacing 12-16-2025.
    EXPECT_EQ(file.header.period.priorPeriodStart.Text(), "01-15-2026");
  }
}

}  // namespace
}  // namespace mq
