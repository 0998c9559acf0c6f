// The period dates of a score list, which the header's last three fields
// carry, and the date texts they are made of. Dates are mm-dd-yyyy; today's
// is the local clock's date in that form.
//
// MonthDates, for lists that run in calendar months: priorPeriodStart and
// priorPeriodEnd are the first and last day of the previous month,
// nextResetDate the last day of the current month. A year divisible by 4 is
// a leap year; there is no century rule.
//
// ResetDates, for lists reset every resetDays days, a new period starting
// today: priorPeriodEnd is today, nextResetDate today plus resetDays,
// priorPeriodStart today minus resetDays.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace mq {

struct PeriodDates {
  std::string nextResetDate;
  std::string priorPeriodEnd;
  std::string priorPeriodStart;

  bool operator==(const PeriodDates&) const = default;
};

PeriodDates MonthDates(std::string_view today);

PeriodDates ResetDates(std::string_view today, int16_t resetDays);

// The day number of a date text, from the numbers read in its first two
// characters (month), its fourth and fifth (day) and its last four (year);
// whatever they hold, it converts (letters read as 0, a month 13 carries
// into the next year).
long DayNumberOfDate(std::string_view date);

// mm-dd-yyyy from three numbers: the tens and units digits of month and day
// and the last four characters of the year in the written number form.
std::string FormatDate(long month, long day, long year);

}  // namespace mq
