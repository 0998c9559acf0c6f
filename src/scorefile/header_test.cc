#include "scorefile/header.h"

#include <gtest/gtest.h>

namespace mq {
namespace {

// A field that spells a date is held as one; any other text is kept as it
// was read, to be written back unchanged.
TEST(HeaderDate, HoldsADateOrKeepsTheTextAsItWasRead) {
  EXPECT_EQ(HeaderDate::Read("02-30-2026").AsDate(), Date::Of(2026, 2, 30));
  for (const char* text : {"", "old", "xx-yy-zzzz", "13-01-2025", "2-28-2026",
                           "02-28-2026 ", "02/28/2026", "00-00-0000"}) {
    HeaderDate date = HeaderDate::Read(text);
    EXPECT_FALSE(date.AsDate()) << text;
    EXPECT_EQ(date.Text(), text);
  }
  EXPECT_EQ(HeaderDate().Text(), "");
}

// A text that is no date is read by the number rule, as the reset decision
// has always taken it.
TEST(HeaderDate, ADayNumberFromTheNumbersWhateverTheTextHolds) {
  struct Case {
    const char* text;
    long dayNumber;
  } cases[] = {
      {"02-14-2026", DayNumberOf(2026, 2, 14)},
      {"13-01-2025", DayNumberOf(2026, 1, 1)},  // month 13 carries over
      {"xx-yy-zzzz", DayNumberOf(0, 0, 0)},     // letters read as 0
      {"", DayNumberOf(0, 0, 0)},
      {"3-01-2026", DayNumberOf(2026, 3, 1)},   // "3-", "1-", "2026"
      {"02-15-2026 ", DayNumberOf(26, 2, 15)},  // the year is "026 "
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HeaderDate::Read(c.text).DayNumber(), c.dayNumber) << c.text;
  }
}

}  // namespace
}  // namespace mq
