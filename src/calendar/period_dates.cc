/*
 * Works out the dates of a score period from today's date, written MM-DD-YYYY. One way follows
 * calendar months and works on the text and a table of month lengths; the other counts a fixed
 * number of days and goes through day numbers, which carry it over month and year ends.
 */
#include "calendar/period_dates.h"

#include "doorlib/day_number.h"
#include "doorlib/numbers.h"
#include "doorlib/text.h"

namespace mq {
namespace {

std::string TwoDigits(long value) {
  std::string digits(2, '0');
  digits[0] = static_cast<char>('0' + (value / 10) % 10);
  digits[1] = static_cast<char>('0' + value % 10);
  return digits;
}

std::string FourDigitYear(long year) {
  return std::string(RightChars(NumberText(year), 4));
}

std::string DateOf(long dayNumber) {
  CivilDate date = DateOfDayNumber(dayNumber);
  return FormatDate(date.month, date.day, date.year);
}

}  // namespace

// Fields are taken by position, so both parts need their leading zero. The day number takes the
// year first, while FormatDate takes the month first.
long DayNumberOfDate(std::string_view date) {
  // Two and four characters never read past 16 bits.
  long month = ReadWhole16(TakeChars(date, 1, 2));
  long day = ReadWhole16(TakeChars(date, 4, 2));
  long year = ReadWhole16(RightChars(date, 4));
  return DayNumberOf(year, month, day);
}

std::string FormatDate(long month, long day, long year) {
  return TwoDigits(month) + "-" + TwoDigits(day) + "-" + FourDigitYear(year);
}

PeriodDates MonthDates(std::string_view today) {
  std::string monthLengths = "312831303130313130313031";
  int16_t month = ReadWhole16(LeftChars(today, 2));
  int16_t year = ReadWhole16(RightChars(today, 4));
  // The two quotients agree only when 4 divides the year: 2024 gives 506 twice, 2026 gives 506.5
  // and 506. Index 3 is the second digit of February, so "28" becomes "29".
  if (year * 0.25 == year / 4) monthLengths[3] = '9';

  month -= 1;
  // For 01-15-2026 the previous month is 12-01-2025 to 12-31-2025, and the next reset 01-31-2026.
  if (month == 0) {
    month = 12;
    year -= 1;
  }
  auto daysIn = [&](long m) {
    // Month m fills characters 2m - 1 and 2m, counted from 1: February is 3 and 4.
    return std::string(TakeChars(monthLengths, 2 * m - 1, 2));
  };
  PeriodDates dates;
  dates.priorPeriodStart = TwoDigits(month) + "-01-" + FourDigitYear(year);
  dates.priorPeriodEnd = std::string(LeftChars(dates.priorPeriodStart, 2)) +
                         "-" + daysIn(month) + "-" + FourDigitYear(year);
  // The current month follows the previous one; after December, January.
  dates.nextResetDate = std::string(LeftChars(today, 2)) + "-" +
                        daysIn(month == 12 ? 1 : month + 1) + "-" +
                        std::string(RightChars(today, 4));
  return dates;
}

PeriodDates ResetDates(std::string_view today, int16_t resetDays) {
  long month = ReadWhole16(TakeChars(today, 1, 2));
  long day = ReadWhole16(TakeChars(today, 4, 2));
  long year = ReadWhole16(RightChars(today, 4));
  PeriodDates dates;
  dates.priorPeriodEnd = FormatDate(month, day, year);
  // This is already the day of the next reset, not today, which is why the start below goes back
  // two intervals. From 02-14-2026 with 30 days, the next reset is 03-16-2026 and the prior start
  // 01-15-2026.
  long dayNumber = DayNumberOf(year, month, day) + resetDays;
  dates.nextResetDate = DateOf(dayNumber);
  // The doubling is done in wide numbers, so that a stored interval too
  // large to double in 16 bits still gives its dates.
  dates.priorPeriodStart = DateOf(dayNumber - 2L * resetDays);
  return dates;
}

}  // namespace mq
