/*
 * Converts between calendar dates, day numbers and mm-dd-yyyy text. The arithmetic counts years
 * from March in cycles of 400 years, which have 146097 days each, and shifts the result so that
 * 1970 starts at 0. The same arithmetic fills the table of month starts at compile time, so the
 * quick lookup and the general path agree.
 */
#include "doorlib/date.h"

#include <array>

#include "doorlib/numbers.h"
#include "doorlib/text.h"

namespace mq {
namespace {

// C++ division rounds toward zero, which would put years before 0 in the wrong cycle: -1 / 400 is
// 0, but the floor is -1.
constexpr long FloorDiv(long a, long b) {
  long q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// Days from 03-01-0000 to the first of a month, with years counted from
// March so that the leap day comes last: monthFromMarch is 0 for March and
// 11 for February, which belongs to the year before.
constexpr long DaysToMonthStart(long year, long monthFromMarch) {
  long era = FloorDiv(year, 400);
  long yearOfEra = year - era * 400;
  // Gives the month starts 0, 31, 61, 92 and so on from March, without a table: for May (2) it is
  // 308 / 5 = 61.
  long dayOfYear = (153 * monthFromMarch + 2) / 5;
  long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra;
}

constexpr long kDaysTo1970 = 719468;  // 03-01-0000 to 01-01-1970

constexpr long CivilDayNumber(long year, long month, long day) {
  // Month 0 gives -1 here, so it becomes month 12 of the year before. The day needs no such step,
  // as it is simply added at the end.
  year += FloorDiv(month - 1, 12);
  month = month - 1 - FloorDiv(month - 1, 12) * 12 + 1;  // now 1..12
  long marchYear = month <= 2 ? year - 1 : year;
  long monthFromMarch = month <= 2 ? month + 9 : month - 3;
  return DaysToMonthStart(marchYear, monthFromMarch) + (day - 1) - kDaysTo1970;
}

using date_table::kFirstTabledYear;
using date_table::kMonthStarts;
using date_table::kTabledYears;

// Fills from the right, with leading zeros, and drops digits beyond count. The value must not be
// negative, or its remainders would give characters below '0'.
void PutDigits(char* at, long value, int count) {
  for (int i = count - 1; i >= 0; --i) {
    at[i] = static_cast<char>('0' + value % 10);
    value /= 10;
  }
}

}  // namespace

namespace date_table {

constinit const std::array<int32_t, kTabledYears* 12> kMonthStarts = [] {
  std::array<int32_t, kTabledYears * 12> starts{};
  for (long i = 0; i < kTabledYears * 12; ++i) {
    starts[static_cast<size_t>(i)] = static_cast<int32_t>(
        CivilDayNumber(kFirstTabledYear + i / 12, i % 12 + 1, 1));
  }
  return starts;
}();

}  // namespace date_table

long DayNumberOf(long year, long month, long day) {
  return CivilDayNumber(year, month, day);
}

Date Date::OfDayNumber(long dayNumber) {
  long fromMarch0000 = dayNumber + kDaysTo1970;
  long era = FloorDiv(fromMarch0000, 146097);
  long dayOfEra = fromMarch0000 - era * 146097;
  // Takes out the leap days before dividing by 365. On the last day of a cycle, (146096 - 100 + 4
  // - 1) / 365 is 399; without the corrections it would be 400.
  long yearOfEra =
      (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  long dayOfYear =
      dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  // The inverse of the month start formula: day 31 gives 157 / 153 = 1, April.
  long monthFromMarch = (5 * dayOfYear + 2) / 153;
  long day = dayOfYear - (153 * monthFromMarch + 2) / 5 + 1;
  long month = monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9;
  long year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
  return Of(year, month, day);
}

std::optional<Date> Date::Read(std::string_view text) {
  if (text.size() != 10 || text[2] != '-' || text[5] != '-') {
    return std::nullopt;
  }
  auto digit = [&](size_t at) {
    // A character below '0' wraps to a large unsigned number, so the single test against 9 catches
    // both sides. The month and day tests below use the same wrap for 0.
    return static_cast<unsigned>(static_cast<unsigned char>(text[at]) - '0');
  };
  const unsigned m1 = digit(0), m0 = digit(1), d1 = digit(3), d0 = digit(4);
  const unsigned y3 = digit(6), y2 = digit(7), y1 = digit(8), y0 = digit(9);
  if (m1 > 9 || m0 > 9 || d1 > 9 || d0 > 9 || y3 > 9 || y2 > 9 || y1 > 9 ||
      y0 > 9) {
    return std::nullopt;
  }
  const unsigned month = m1 * 10 + m0;
  const unsigned day = d1 * 10 + d0;
  if (month - 1 > 11 || day - 1 > 30) return std::nullopt;
  return Of(((y3 * 10 + y2) * 10 + y1) * 10 + y0, month, day);
}

long Date::DayNumber() const {
  long index = year_ - kFirstTabledYear;
  if (index < 0 || index >= kTabledYears) {
    return DayNumberOf(year_, month_, day_);
  }
  return kMonthStarts[static_cast<size_t>(index * 12 + month_ - 1)] + day_ - 1;
}

std::string Date::Text() const {
  std::string text = "00-00-0000";
  PutDigits(&text[0], month_, 2);
  PutDigits(&text[3], day_, 2);
  if (year_ >= 0 && year_ <= 9999) {
    PutDigits(&text[6], year_, 4);
  } else {
    // The replacement can be shorter than four characters, so year -12 makes the whole text nine
    // long.
    text.replace(6, 4, RightChars(NumberText(year_), 4));
  }
  return text;
}

}  // namespace mq
