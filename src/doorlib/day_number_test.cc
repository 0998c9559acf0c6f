/*
 * Checks the two calendar conversions against known days, against each other over eight centuries,
 * and with months and days outside their ranges. Expected values are mostly differences or second
 * calls of DayNumberOf, so a failure can lie on either side of a comparison.
 */
#include "doorlib/day_number.h"

#include <gtest/gtest.h>

namespace mq {
namespace {

TEST(DayNumber, KnownDays) {
  EXPECT_EQ(DayNumberOf(1970, 1, 1), 0);
  EXPECT_EQ(DayNumberOf(2000, 3, 1) - DayNumberOf(2000, 2, 28), 2);  // leap
  EXPECT_EQ(DayNumberOf(1900, 3, 1) - DayNumberOf(1900, 2, 28), 1);  // not
  EXPECT_EQ(DayNumberOf(2027, 1, 1) - DayNumberOf(2026, 1, 1), 365);
  EXPECT_EQ(DayNumberOf(1969, 12, 31), -1);
}

TEST(DayNumber, ConsecutiveDaysRoundTripAcrossCenturies) {
  long previous = DayNumberOf(1599, 12, 31);
  // The range runs through 1600, 2000 and 2400, which are leap years, and 1700, 1800, 1900, 2100,
  // 2200 and 2300, which are not.
  for (long day = previous + 1; day < DayNumberOf(2401, 1, 1); ++day) {
    CivilDate date = DateOfDayNumber(day);
    ASSERT_EQ(DayNumberOf(date.year, date.month, date.day), day);
    ASSERT_GE(date.month, 1);
    ASSERT_LE(date.month, 12);
    ASSERT_GE(date.day, 1);
    ASSERT_LE(date.day, 31);
  }
}

TEST(DayNumber, OutOfRangeMonthsAndDaysCarryOver) {
  EXPECT_EQ(DayNumberOf(2025, 13, 1), DayNumberOf(2026, 1, 1));
  EXPECT_EQ(DayNumberOf(2026, 0, 1), DayNumberOf(2025, 12, 1));
  EXPECT_EQ(DayNumberOf(2026, -11, 1), DayNumberOf(2025, 1, 1));
  EXPECT_EQ(DayNumberOf(2026, 3, 0), DayNumberOf(2026, 2, 28));
  EXPECT_EQ(DayNumberOf(2024, 2, 30), DayNumberOf(2024, 3, 1));
  // Month 0 of year 0 is December of year -1, and day 0 of that December is 30 November.
  EXPECT_EQ(DayNumberOf(0, 0, 0), DayNumberOf(-1, 11, 30));
  // Whatever 16-bit numbers a stored text gives, the conversion holds.
  long far = DayNumberOf(32767, 32767, 32767);
  CivilDate date = DateOfDayNumber(far);
  EXPECT_EQ(DayNumberOf(date.year, date.month, date.day), far);
}

}  // namespace
}  // namespace mq
