#include "calendar/period_dates.h"

#include "doorlib/door_library.h"
#include "doorlib/numbers.h"
#include "doorlib/text.h"
#include "scorefile/score_file.h"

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

}  // namespace

void SetDateNumbers(SharedBlock& block, std::string_view date) {
  block.dateMonth = ReadWhole16(TakeChars(date, 1, 2));
  block.dateDay = ReadWhole16(TakeChars(date, 4, 2));
  block.dateYear = ReadWhole16(RightChars(date, 4));
}

std::string FormatDate(int16_t month, int16_t day, int16_t year) {
  return TwoDigits(month) + "-" + TwoDigits(day) + "-" + FourDigitYear(year);
}

void SetMonthDates(DoorLibrary& door, ScoreFile& score) {
  std::string monthLengths = "312831303130313130313031";
  std::string today = door.SystemDate();
  int16_t month = ReadWhole16(LeftChars(today, 2));
  int16_t year = ReadWhole16(RightChars(today, 4));
  if (year * 0.25 == year / 4) monthLengths[3] = '9';

  month -= 1;
  if (month == 0) {
    month = 12;
    year -= 1;
  }
  auto daysIn = [&](long m) {
    return std::string(TakeChars(monthLengths, 2 * m - 1, 2));
  };
  ScoreFileHeader& header = score.header;
  header.priorPeriodStart = TwoDigits(month) + "-01-" + FourDigitYear(year);
  header.priorPeriodEnd = std::string(LeftChars(header.priorPeriodStart, 2)) +
                          "-" + daysIn(month) + "-" + FourDigitYear(year);
  // The current month follows the previous one; after December, January.
  header.nextResetDate = std::string(LeftChars(today, 2)) + "-" +
                         daysIn(month == 12 ? 1 : month + 1) + "-" +
                         std::string(RightChars(today, 4));
  score.priorLeaderRecord = score.entries.at(1);
}

void SetResetDates(DoorLibrary& door, ScoreFile& score) {
  SharedBlock& block = door.block();
  ScoreFileHeader& header = score.header;
  SetDateNumbers(block, door.SystemDate());
  header.priorPeriodEnd =
      FormatDate(block.dateMonth, block.dateDay, block.dateYear);
  door.DateToDayNumber();
  block.dayNumber = header.resetDays + block.dayNumber;
  door.DayNumberToDate();
  header.nextResetDate =
      FormatDate(block.dateMonth, block.dateDay, block.dateYear);
  // The doubling is done in wide numbers, so that a stored interval too
  // large to double in 16 bits still gives its dates.
  block.dayNumber = block.dayNumber - 2.0 * header.resetDays;
  door.DayNumberToDate();
  header.priorPeriodStart =
      FormatDate(block.dateMonth, block.dateDay, block.dateYear);
}

}  // namespace mq
