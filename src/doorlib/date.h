// Dates as values. A date is read once where it comes in (the clock, a
// file's text) and made into text again only where a file or the console
// shows it; in between, the program works on Date values and day numbers.
//
// Day numbers count days on the proleptic Gregorian calendar: consecutive
// days have consecutive numbers, day 0 is 01-01-1970.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace mq {

// The day number of a year, month and day. A month or day outside its range
// carries over (month 13 is January of the next year, day 0 the last day of
// the month before), so any numbers convert without failing.
long DayNumberOf(long year, long month, long day);

// A year (-32768 to 32767), a month (1 to 12) and a day (1 to 31), in four
// bytes. The day is not held to its month's length: the 30th of February
// stands for the 2nd of March in day numbers, as the door's own conversion
// takes it, and keeps its own text. Dates order by year, month and day.
class Date {
 public:
  // month 1 to 12, day 1 to 31.
  static constexpr Date Of(long year, long month, long day) {
    return Date(static_cast<int16_t>(year), static_cast<int8_t>(month),
                static_cast<int8_t>(day));
  }
  static Date OfDayNumber(long dayNumber);
  // The date a text spells as mm-dd-yyyy: exactly two digits, a dash, two
  // digits, a dash and four digits, with a month of 1 to 12 and a day of 1
  // to 31. Any other text spells none.
  static std::optional<Date> Read(std::string_view text);
  // The day number of the date a text spells (Read), in one step, as a
  // purge counts it for every entry; none where the text spells no date.
  static std::optional<long> ReadDayNumber(std::string_view text);

  int Year() const { return year_; }
  int Month() const { return month_; }
  int Day() const { return day_; }
  // A table lookup for the months of the years 1800 to 2199, which a purge
  // counts for every entry; other years take the general conversion.
  long DayNumber() const;
  // mm-dd-yyyy, which Read gives back as the same date. A year outside 0 to
  // 9999 takes the last four characters of its written number form
  // (numbers.h).
  std::string Text() const;

  friend auto operator<=>(const Date&, const Date&) = default;

 private:
  constexpr Date(int16_t year, int8_t month, int8_t day)
      : year_(year), month_(month), day_(day) {}

  int16_t year_;
  int8_t month_;
  int8_t day_;
};
static_assert(sizeof(Date) == 4);

}  // namespace mq
