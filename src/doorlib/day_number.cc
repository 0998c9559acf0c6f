#include "doorlib/day_number.h"

namespace mq {
namespace {

long FloorDiv(long a, long b) {
  long q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// Days from 03-01-0000 to the first of a month, with years counted from
// March so that the leap day comes last: monthFromMarch is 0 for March and
// 11 for February, which belongs to the year before.
long DaysToMonthStart(long year, long monthFromMarch) {
  long era = FloorDiv(year, 400);
  long yearOfEra = year - era * 400;
  long dayOfYear = (153 * monthFromMarch + 2) / 5;
  long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra;
}

constexpr long kDaysTo1970 = 719468;  // 03-01-0000 to 01-01-1970

}  // namespace

long DayNumberOf(long year, long month, long day) {
  year += FloorDiv(month - 1, 12);
  month = month - 1 - FloorDiv(month - 1, 12) * 12 + 1;  // now 1..12
  long marchYear = month <= 2 ? year - 1 : year;
  long monthFromMarch = month <= 2 ? month + 9 : month - 3;
  return DaysToMonthStart(marchYear, monthFromMarch) + (day - 1) - kDaysTo1970;
}

CivilDate DateOfDayNumber(long dayNumber) {
  long z = dayNumber + kDaysTo1970;
  long era = FloorDiv(z, 146097);
  long dayOfEra = z - era * 146097;
  long yearOfEra =
      (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  long dayOfYear =
      dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  long monthFromMarch = (5 * dayOfYear + 2) / 153;
  long day = dayOfYear - (153 * monthFromMarch + 2) / 5 + 1;
  long month = monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9;
  long year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
  return {year, month, day};
}

}  // namespace mq
