#include "calendar/period_dates.h"

#include <array>

namespace mq {

PeriodDates MonthDates(Date today) {
  static constexpr std::array<int, 13> kMonthLengths = {
      0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leapYear = today.Year() % 4 == 0;
  auto lastDay = [&](int month) {
    return month == 2 && leapYear ? 29
                                  : kMonthLengths[static_cast<size_t>(month)];
  };
  // The month before; before January, December of the year before.
  int month = today.Month() - 1;
  int year = today.Year();
  if (month == 0) {
    month = 12;
    year -= 1;
  }
  return {Date::Of(today.Year(), today.Month(), lastDay(today.Month())),
          Date::Of(year, month, lastDay(month)), Date::Of(year, month, 1)};
}

PeriodDates ResetDates(Date today, int16_t resetDays) {
  long next = today.DayNumber() + resetDays;
  // The doubling is done in wide numbers, so that a stored interval too
  // large to double in 16 bits still gives its dates.
  return {Date::OfDayNumber(next), today,
          Date::OfDayNumber(next - 2L * resetDays)};
}

}  // namespace mq
