/*
 * Checks the period calendar against fixed dates, so no test depends on the local clock.
 * MonthDates and ResetDates run through tables, each row comparing all three dates at once through
 * the defaulted equality of PeriodDates. DayNumberOfDate is measured against DayNumberOf given the
 * same three numbers directly, and FormatDate gets numbers that make no real date as well as a
 * plain one.
 */
#include "calendar/period_dates.h"

#include <gtest/gtest.h>

#include "doorlib/day_number.h"

namespace mq {
namespace {

// The row for 03-31-2024 would catch a step back that kept the day, as February has no 31st;
// 01-05-2026 has to carry back into December 2025.
TEST(MonthDates, PreviousMonthAndTheEndOfThisOne) {
  struct Case {
    const char* today;
    PeriodDates dates;  // next reset, prior end, prior start
  } cases[] = {
      {"03-10-2024", {"03-31-2024", "02-29-2024", "02-01-2024"}},
      {"03-31-2024", {"03-31-2024", "02-29-2024", "02-01-2024"}},
      {"02-14-2024", {"02-29-2024", "01-31-2024", "01-01-2024"}},
      {"02-14-2026", {"02-28-2026", "01-31-2026", "01-01-2026"}},
      {"01-05-2026", {"01-31-2026", "12-31-2025", "12-01-2025"}},
      {"03-01-2026", {"03-31-2026", "02-28-2026", "02-01-2026"}},
      // There is no century rule.
      {"03-01-2100", {"03-31-2100", "02-29-2100", "02-01-2100"}},
      {"12-31-2026", {"12-31-2026", "11-30-2026", "11-01-2026"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MonthDates(c.today), c.dates) << c.today;
  }
}

// In the first row, 15 days back from 01-15-2026 is 12-31-2025 and 15 more give 12-16-2025.
TEST(ResetDates, TodayNextResetAndOneIntervalBack) {
  struct Case {
    const char* today;
    int16_t resetDays;
    PeriodDates dates;  // next reset, prior end, prior start
  } cases[] = {
      {"01-15-2026", 30, {"02-14-2026", "01-15-2026", "12-16-2025"}},
      {"02-20-2024", 10, {"03-01-2024", "02-20-2024", "02-10-2024"}},
      {"02-28-2026", 10, {"03-10-2026", "02-28-2026", "02-18-2026"}},
      {"12-25-2026", 14, {"01-08-2027", "12-25-2026", "12-11-2026"}},
      {"03-01-2026", 99, {"06-08-2026", "03-01-2026", "11-22-2025"}},
      // An interval too large to double in 16 bits still gives its dates.
      {"03-01-2026", 20000, {"12-02-2080", "03-01-2026", "05-29-1971"}},
      // A negative interval counts backwards.
      {"03-01-2026", -10, {"02-19-2026", "03-01-2026", "03-11-2026"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ResetDates(c.today, c.resetDays), c.dates)
        << c.today << " " << c.resetDays;
  }
}

TEST(DayNumberOfDate, ReadsTheThreeNumbersWhateverTheyHold) {
  EXPECT_EQ(DayNumberOfDate("02-14-2026"), DayNumberOf(2026, 2, 14));
  EXPECT_EQ(DayNumberOfDate("13-01-2025"), DayNumberOf(2026, 1, 1));
  EXPECT_EQ(DayNumberOfDate("xx-yy-zzzz"), DayNumberOf(0, 0, 0));
  EXPECT_EQ(DayNumberOfDate(""), DayNumberOf(0, 0, 0));
}

TEST(FormatDate, TwoDigitsAndTheLastFourOfTheYear) {
  EXPECT_EQ(FormatDate(6, 15, 2026), "06-15-2026");
  // The written form of 999 begins with a blank in the sign's place, and the last four characters
  // keep it; for 2026 they leave it out.
  EXPECT_EQ(FormatDate(0, 99, 999), "00-99- 999");
}

}  // namespace
}  // namespace mq
