#include "calendar/period_dates.h"

#include <gtest/gtest.h>

#include "doorlib/testing/test_door.h"
#include "scorefile/score_file.h"

namespace mq {
namespace {

struct Dates {
  const char* priorPeriodStart;
  const char* priorPeriodEnd;
  const char* nextResetDate;
};

TEST(SetMonthDates, PreviousMonthAndTheEndOfThisOne) {
  struct Case {
    LocalTime today;
    Dates dates;
  } cases[] = {
      {{2024, 3, 10}, {"02-01-2024", "02-29-2024", "03-31-2024"}},
      {{2024, 3, 31}, {"02-01-2024", "02-29-2024", "03-31-2024"}},
      {{2024, 2, 14}, {"01-01-2024", "01-31-2024", "02-29-2024"}},
      {{2026, 2, 14}, {"01-01-2026", "01-31-2026", "02-28-2026"}},
      {{2026, 1, 5}, {"12-01-2025", "12-31-2025", "01-31-2026"}},
      {{2026, 3, 1}, {"02-01-2026", "02-28-2026", "03-31-2026"}},
      {{2100, 3, 1},
       {"02-01-2100", "02-29-2100", "03-31-2100"}},  // no century rule
      {{2026, 12, 31}, {"11-01-2026", "11-30-2026", "12-31-2026"}},
  };
  for (const Case& c : cases) {
    testing::TestDoor t;
    t.clock.now = c.today;
    ScoreFile score;
    score.entries[1] = "730,Zorba,212,,,0,,,,02-13-2026";
    SetMonthDates(t.door, score);
    EXPECT_EQ(score.header.priorPeriodStart, c.dates.priorPeriodStart)
        << c.today.month << "-" << c.today.day << "-" << c.today.year;
    EXPECT_EQ(score.header.priorPeriodEnd, c.dates.priorPeriodEnd);
    EXPECT_EQ(score.header.nextResetDate, c.dates.nextResetDate);
    EXPECT_EQ(score.priorLeaderRecord, score.entries[1]);
  }
}

TEST(SetResetDates, TodayNextResetAndOneIntervalBack) {
  struct Case {
    LocalTime today;
    int16_t resetDays;
    Dates dates;
  } cases[] = {
      {{2026, 1, 15}, 30, {"12-16-2025", "01-15-2026", "02-14-2026"}},
      {{2024, 2, 20}, 10, {"02-10-2024", "02-20-2024", "03-01-2024"}},
      {{2026, 2, 28}, 10, {"02-18-2026", "02-28-2026", "03-10-2026"}},
      {{2026, 12, 25}, 14, {"12-11-2026", "12-25-2026", "01-08-2027"}},
      {{2026, 3, 1}, 99, {"11-22-2025", "03-01-2026", "06-08-2026"}},
      // An interval too large to double in 16 bits still gives its dates.
      {{2026, 3, 1}, 20000, {"05-29-1971", "03-01-2026", "12-02-2080"}},
  };
  for (const Case& c : cases) {
    testing::TestDoor t;
    t.clock.now = c.today;
    ScoreFile score;
    score.header.resetDays = c.resetDays;
    SetResetDates(t.door, score);
    EXPECT_EQ(score.header.priorPeriodStart, c.dates.priorPeriodStart)
        << c.resetDays;
    EXPECT_EQ(score.header.priorPeriodEnd, c.dates.priorPeriodEnd);
    EXPECT_EQ(score.header.nextResetDate, c.dates.nextResetDate);
  }
}

TEST(SetResetDates, LeavesTheBlockAtTheStartOfThePeriod) {
  testing::TestDoor t;
  t.clock.now = {2026, 1, 15};
  ScoreFile score;
  score.header.resetDays = 30;
  SetResetDates(t.door, score);
  EXPECT_EQ(t.block.dateMonth, 12);
  EXPECT_EQ(t.block.dateDay, 16);
  EXPECT_EQ(t.block.dateYear, 2025);
}

TEST(FormatDate, TwoDigitsAndTheLastFourOfTheYear) {
  EXPECT_EQ(FormatDate(6, 15, 2026), "06-15-2026");
  EXPECT_EQ(FormatDate(0, 99, 999), "00-99- 999");
}

}  // namespace
}  // namespace mq
