// Dates as values. A date is read once where it comes in (the clock, a
// file's text) and made into text again only where a file or the console
// shows it; in between, the program works on Date values and day numbers.
//
// Day numbers count days on the proleptic Gregorian calendar: consecutive
// days have consecutive numbers, day 0 is 01-01-1970.
#pragma once

#include <array>
#include <bit>
#include <compare>
#include <cstdint>
#include <cstring>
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

// The day numbers of the first of each month of the years 1800 to 2199.
namespace date_table {
inline constexpr long kFirstTabledYear = 1800;
inline constexpr long kTabledYears = 400;
extern const std::array<int32_t, kTabledYears * 12> kMonthStarts;
}  // namespace date_table

inline std::optional<long> Date::ReadDayNumber(std::string_view text) {
  if constexpr (std::endian::native != std::endian::little) {
    std::optional<Date> date = Read(text);
    if (!date) return std::nullopt;
    return date->DayNumber();
  }
  // The eight digits as the bytes of one word, the first in the lowest
  // byte, and each checked and taken from it in a few steps, as a purge
  // does for every entry.
  if (text.size() != 10 || text[2] != '-' || text[5] != '-') {
    return std::nullopt;
  }
  uint64_t word;  // m m - d d - y y
  uint16_t last;  // y y
  std::memcpy(&word, text.data(), sizeof word);
  std::memcpy(&last, text.data() + 8, sizeof last);
  const uint64_t chars = (word & 0xffff) | ((word >> 8) & 0xffff0000) |
                         ((word >> 16) & 0xffff00000000) |
                         (static_cast<uint64_t>(last) << 48);
  constexpr uint64_t kOnes = 0x0101010101010101ULL;
  constexpr uint64_t kTops = 0x8080808080808080ULL;
  // Every byte below 128; then none below '0' (a borrow sets the top bit
  // of the first one that is) and none above '9' (adding 0x46 sets it).
  if ((chars & kTops) != 0 ||
      (((chars - '0' * kOnes) | (chars + 0x46 * kOnes)) & kTops) != 0) {
    return std::nullopt;
  }
  const uint64_t digits = chars - '0' * kOnes;
  // Each pair of digits as a number in the lower byte of the pair.
  const uint64_t pairs = (digits * 10 + (digits >> 8)) & 0x00ff00ff00ff00ffULL;
  const long month = static_cast<long>(pairs & 0xff);
  const long day = static_cast<long>((pairs >> 16) & 0xff);
  const long year = static_cast<long>((pairs >> 32) & 0xff) * 100 +
                    static_cast<long>(pairs >> 48);
  if (static_cast<unsigned long>(month - 1) > 11 ||
      static_cast<unsigned long>(day - 1) > 30) {
    return std::nullopt;
  }
  const long index = year - date_table::kFirstTabledYear;
  if (index < 0 || index >= date_table::kTabledYears)
    return DayNumberOf(year, month, day);
  return date_table::kMonthStarts[static_cast<size_t>(index * 12 + month - 1)] +
         day - 1;
}

}  // namespace mq
