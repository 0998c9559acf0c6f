/*
 * Checks the date conversions against each other and against fixed dates. Day numbers are taken
 * there and back over centuries, the table lookup is compared with the general conversion, and the
 * one-step text reader with the plain one. The loops use ASSERT, which ends the test at the first
 * mismatch instead of reporting thousands.
 */
#include "doorlib/date.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace mq {
namespace {

TEST(DayNumber, KnownDays) {
  EXPECT_EQ(DayNumberOf(1970, 1, 1), 0);
  // The 29th lies between these two days in 2000, a leap year because 400 divides it; 1900 has
  // none.
  EXPECT_EQ(DayNumberOf(2000, 3, 1) - DayNumberOf(2000, 2, 28), 2);  // leap
  EXPECT_EQ(DayNumberOf(1900, 3, 1) - DayNumberOf(1900, 2, 28), 1);  // not
  EXPECT_EQ(DayNumberOf(2027, 1, 1) - DayNumberOf(2026, 1, 1), 365);
  EXPECT_EQ(DayNumberOf(1969, 12, 31), -1);
}

TEST(DayNumber, ConsecutiveDaysRoundTripAcrossCenturies) {
  long previous = DayNumberOf(1599, 12, 31);
  // The range holds two whole 400-year cycles, 1600 to 2399, and goes on through 2400, so it
  // crosses the cycle boundaries as well as both ends of the month table.
  for (long day = previous + 1; day < DayNumberOf(2401, 1, 1); ++day) {
    Date date = Date::OfDayNumber(day);
    ASSERT_EQ(DayNumberOf(date.Year(), date.Month(), date.Day()), day);
    ASSERT_EQ(date.DayNumber(), day);
    ASSERT_GE(date.Month(), 1);
    ASSERT_LE(date.Month(), 12);
    ASSERT_GE(date.Day(), 1);
    ASSERT_LE(date.Day(), 31);
  }
}

TEST(DayNumber, OutOfRangeMonthsAndDaysCarryOver) {
  EXPECT_EQ(DayNumberOf(2025, 13, 1), DayNumberOf(2026, 1, 1));
  EXPECT_EQ(DayNumberOf(2026, 0, 1), DayNumberOf(2025, 12, 1));
  // Month -11 is twelve months before month 1, so it lands on January of the year before.
  EXPECT_EQ(DayNumberOf(2026, -11, 1), DayNumberOf(2025, 1, 1));
  EXPECT_EQ(DayNumberOf(2026, 3, 0), DayNumberOf(2026, 2, 28));
  EXPECT_EQ(DayNumberOf(2024, 2, 30), DayNumberOf(2024, 3, 1));
  // Both carries at once: month 0 is December of year -1, and its day 0 is the last of November.
  EXPECT_EQ(DayNumberOf(0, 0, 0), DayNumberOf(-1, 11, 30));
  // The largest numbers a stored date text spells still convert.
  long far = DayNumberOf(9999, 99, 99);
  // Month 99 is March of 10007, eight years on; day 99 is then 98 days after March 1, which is
  // June 7.
  EXPECT_EQ(Date::OfDayNumber(far), Date::Of(10007, 6, 7));
}

// The table's years and the years around it give the general conversion's
// numbers, a day past its month's end included.
TEST(Date, TheDayNumberOfEveryDayAsTheGeneralConversionGivesIt) {
  // These years lie outside the table, 1799 by just one, and 32767 is the largest a Date can hold.
  for (long year : {0L, 1L, 1000L, 1799L, 9999L, -1L, 32767L}) {
    EXPECT_EQ(Date::Of(year, 3, 1).DayNumber(), DayNumberOf(year, 3, 1));
  }
  for (long year = 1795; year <= 2205; ++year) {
    for (long month = 1; month <= 12; ++month) {
      for (long day = 1; day <= 31; ++day) {
        ASSERT_EQ(Date::Of(year, month, day).DayNumber(),
                  DayNumberOf(year, month, day))
            << year << "-" << month << "-" << day;
      }
    }
  }
}

TEST(Date, ReadsMmDdYyyyAndWritesItBackTheSame) {
  // The last three dates do not exist in the calendar, but Read holds the day only to 1 to 31, so
  // they must keep their text.
  for (const char* text : {"02-14-2026", "01-01-0000", "12-31-9999",
                           "02-30-2026", "04-31-2026", "02-29-2100"}) {
    std::optional<Date> date = Date::Read(text);
    ASSERT_TRUE(date) << text;
    EXPECT_EQ(date->Text(), text);
  }
  std::optional<Date> date = Date::Read("02-30-2026");
  EXPECT_EQ(date->Month(), 2);
  EXPECT_EQ(date->Day(), 30);
  // February 2026 has 28 days, so the 30th counts as two days past its end.
  EXPECT_EQ(date->DayNumber(), Date::Of(2026, 3, 2).DayNumber());
  EXPECT_LT(*Date::Read("12-31-2025"), *Date::Read("01-01-2026"));
}

// Every byte of a date text put to every value, and months and days just
// outside their ranges: the day number comes out as Read's date gives it,
// and none where Read reads none.
TEST(Date, ADateTextReadsToTheDayNumberOfTheDateItSpells) {
  std::vector<std::string> texts = {"00-15-2026",  "13-15-2026", "06-00-2026",
                                    "06-32-2026",  "12-31-9999", "01-01-0000",
                                    "06-15-2026 ", "06-15-202"};
  for (size_t at = 0; at < 10; ++at) {
    // This takes in the characters next to the digits, '/' and ':', and bytes of 128 and more,
    // where the word arithmetic in ReadDayNumber could let a carry or borrow hide a bad character.
    for (int byte = 0; byte < 256; ++byte) {
      std::string text = "06-15-2026";
      text[at] = static_cast<char>(byte);
      texts.push_back(text);
    }
  }
  for (const std::string& text : texts) {
    std::optional<Date> date = Date::Read(text);
    std::optional<long> dayNumber = Date::ReadDayNumber(text);
    // Must hold before the values are compared, since dayNumber is dereferenced whenever date is
    // set.
    ASSERT_EQ(dayNumber.has_value(), date.has_value()) << text;
    if (date) {
      EXPECT_EQ(*dayNumber, date->DayNumber()) << text;
    }
  }
}

TEST(Date, AYearOutsideFourDigitsEndsLikeItsWrittenNumber) {
  EXPECT_EQ(Date::Of(999, 6, 5).Text(), "06-05-0999");
  EXPECT_EQ(Date::Of(10005, 6, 5).Text(), "06-05-0005");
  // One dash is the separator and the other the minus sign.
  EXPECT_EQ(Date::Of(-12, 6, 5).Text(), "06-05--12");
}

}  // namespace
}  // namespace mq
