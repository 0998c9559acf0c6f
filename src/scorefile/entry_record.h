// Entry records: one player of a score list, one text line of ten fields
// joined by commas, with no quoting:
//   score, playerName, extra1, extra2, extra3, entryNumber, reserved1,
//   reserved2, playerFile, lastPlayed (mm-dd-yyyy, always last)
// The name "No Name" marks an empty slot.
//
// A line is split once, when it is read, and every later step reads the
// record. Fields are found by comma positions, as the door finds them: the
// search for each comma starts after the one before, and a search after a
// failed one starts at the beginning again, so a record with missing commas
// (an empty filler slot, a name holding a comma) still splits: a field whose
// closing comma is missing is the empty text, later fields repeat earlier
// ones ("a,b,c,d" gives field 9 "a" and the date "b,c,d"), and the date is
// the ten characters after the ninth comma. No record fails to split.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "doorlib/date.h"
#include "doorlib/text.h"

namespace mq {

inline constexpr std::string_view kPlaceholderName = "No Name";

class EntryRecord {
 public:
  // The empty text: the filler of a list position past the last entry.
  EntryRecord() = default;
  // The record keeps a view of the line, which must outlive it.
  explicit EntryRecord(std::string_view line);

  std::string_view Line() const { return line_; }
  // Field 1 to 10 as the comma positions give it.
  std::string_view Field(int number) const {
    auto commaAfter = [&](int field) {
      return static_cast<long>(commaAfter_[static_cast<size_t>(field - 1)]);
    };
    if (number < 1 || number > 10) return {};
    // A length that comes out negative (a missing comma) takes nothing.
    if (number == 1) return TakeChars(line_, 1, commaAfter(1) - 1);
    if (number == 10) return TakeChars(line_, commaAfter(9) + 1, 10);
    return TakeChars(line_, commaAfter(number - 1) + 1,
                     commaAfter(number) - commaAfter(number - 1) - 1);
  }
  // Exactly nine commas: the fields are where they belong.
  bool IsWellFormed() const { return commas_ == 9; }

  std::string_view Score() const { return Field(1); }
  std::string_view Name() const { return Field(2); }
  std::string_view Extra(int column) const { return Field(2 + column); }
  std::string_view PlayerFile() const { return Field(9); }
  std::string_view LastPlayed() const { return Field(10); }
  // The date field 10 spells (doorlib/date.h: mm-dd-yyyy in digits, a month
  // of 1 to 12, a day of 1 to 31); none for any other text.
  std::optional<Date> LastPlayedDate() const {
    return Date::Read(LastPlayed());
  }

 private:
  std::string_view line_;
  // commaAfter_[j - 1]: the position (from 1) of the comma that ends field
  // j, 1 to 9; 0 where the search failed.
  std::array<uint32_t, 9> commaAfter_{};
  uint32_t commas_ = 0;
};

}  // namespace mq
