// The score file's header (line 1) as typed values: twelve comma-separated
// fields, nine numbers and three dates.
//    1 fileLimit      4 fixedBulletin    7 extraFieldCount  10 nextResetDate
//    2 bulletinLimit  5 uniqueNames      8 asciiOnly        11 priorPeriodEnd
//    3 entry count    6 doorFlag         9 resetDays        12 priorPeriodStart
// The entry count is the list's (score_file.h); the rest is held here.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "doorlib/date.h"

namespace mq {

// A date field of the header: a date (doorlib/date.h), or, where the field
// spells none (letters, a month 13, blanks, nothing), its text as it was
// read, which is written back unchanged.
class HeaderDate {
 public:
  HeaderDate() = default;  // the empty text
  // Every date is one the header can hold.
  HeaderDate(Date date) : date_(date) {}
  static HeaderDate Read(std::string_view field);

  const std::optional<Date>& AsDate() const { return date_; }
  std::string Text() const;
  // The date's day number. A text that spells no date reads as the numbers
  // in its first two characters (month), its fourth and fifth (day) and its
  // last four (year), by the program's reading rule (doorlib/numbers.h):
  // letters and nothing read as 0, a month 13 carries into the next year.
  long DayNumber() const;

  bool operator==(const HeaderDate&) const = default;

 private:
  std::optional<Date> date_;
  std::string text_;  // the field's text when it spells no date
};

// The period dates, fields 10 to 12.
struct PeriodDates {
  HeaderDate nextResetDate;
  HeaderDate priorPeriodEnd;
  HeaderDate priorPeriodStart;

  bool operator==(const PeriodDates&) const = default;
};

struct ScoreFileHeader {
  int16_t fileLimit = 0;      // most entries the door keeps
  int16_t bulletinLimit = 0;  // list positions a bulletin shows
  int16_t fixedBulletin = 0;  // 1: bulletinLimit positions; 0: follows count
  int16_t uniqueNames = 0;    // 1: each name stands in the list once
  int16_t resetDays = 0;      // 0: calendar months; else reset every N days
  PeriodDates period;
  // Fields 6 to 8, the door's values, as the file holds them: none where
  // the number is past 16 bits, which fails only a run that takes the
  // field's value (frame/settings.h). A run writes its own values there
  // (list_settings.h).
  std::optional<int16_t> doorFlag = 0;
  std::optional<int16_t> extraFieldCount = 0;
  std::optional<int16_t> asciiOnly = 0;
};

}  // namespace mq
