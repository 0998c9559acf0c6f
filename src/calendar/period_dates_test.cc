/*
 * Checks how the next reset and the prior period are worked out from a given day, once by calendar
 * month and once by an interval of days. Each test walks a table of month-day-year texts, turns
 * them into dates through the helpers and compares the result as one PeriodDates value, naming the
 * failing row's input.
 */
#include "calendar/period_dates.h"

#include <gtest/gtest.h>

namespace mq {
namespace {

// The result is dereferenced unchecked, so a table may hold only text that Read accepts.
Date ReadDate(const char* text) { return *Date::Read(text); }

PeriodDates Dates(const char* next, const char* end, const char* start) {
  return {ReadDate(next), ReadDate(end), ReadDate(start)};
}

// The next reset is the last day of today's month, even when today is that day: 03-31-2024 gives
// itself.
TEST(MonthDates, PreviousMonthAndTheEndOfThisOne) {
  struct Case {
    const char* today;
    PeriodDates dates;  // next reset, prior end, prior start
  } cases[] = {
      {"03-10-2024", Dates("03-31-2024", "02-29-2024", "02-01-2024")},
      {"03-31-2024", Dates("03-31-2024", "02-29-2024", "02-01-2024")},
      {"02-14-2024", Dates("02-29-2024", "01-31-2024", "01-01-2024")},
      {"02-14-2026", Dates("02-28-2026", "01-31-2026", "01-01-2026")},
      {"01-05-2026", Dates("01-31-2026", "12-31-2025", "12-01-2025")},
      {"03-01-2026", Dates("03-31-2026", "02-28-2026", "02-01-2026")},
      // There is no century rule.
      {"03-01-2100", Dates("03-31-2100", "02-29-2100", "02-01-2100")},
      {"12-31-2026", Dates("12-31-2026", "11-30-2026", "11-01-2026")},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MonthDates(ReadDate(c.today)), c.dates) << c.today;
  }
}

// The interval runs both ways from today, which is itself the prior end: 01-15-2026 with 30 gives
// 02-14-2026 and 12-16-2025.
TEST(ResetDates, TodayNextResetAndOneIntervalBack) {
  struct Case {
    const char* today;
    int16_t resetDays;
    PeriodDates dates;  // next reset, prior end, prior start
  } cases[] = {
      {"01-15-2026", 30, Dates("02-14-2026", "01-15-2026", "12-16-2025")},
      {"02-20-2024", 10, Dates("03-01-2024", "02-20-2024", "02-10-2024")},
      {"02-28-2026", 10, Dates("03-10-2026", "02-28-2026", "02-18-2026")},
      {"12-25-2026", 14, Dates("01-08-2027", "12-25-2026", "12-11-2026")},
      {"03-01-2026", 99, Dates("06-08-2026", "03-01-2026", "11-22-2025")},
      // An interval too large to double in 16 bits still gives its dates.
      {"03-01-2026", 20000, Dates("12-02-2080", "03-01-2026", "05-29-1971")},
      // A negative interval counts backwards.
      {"03-01-2026", -10, Dates("02-19-2026", "03-01-2026", "03-11-2026")},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ResetDates(ReadDate(c.today), c.resetDays), c.dates)
        << c.today << " " << c.resetDays;
  }
}

}  // namespace
}  // namespace mq
