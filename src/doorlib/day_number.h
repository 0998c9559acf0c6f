// Day numbers on the proleptic Gregorian calendar: consecutive days have
// consecutive numbers, day 0 is 01-01-1970. A month or day outside its range
// carries over (month 13 is January of the next year, day 0 the last day of
// the month before), so any stored numbers convert without failing.
#pragma once

#include <cstdint>

namespace mq {

struct CivilDate {
  long year;
  long month;  // 1..12
  long day;    // 1..31
};

long DayNumberOf(long year, long month, long day);

CivilDate DateOfDayNumber(long dayNumber);

}  // namespace mq
