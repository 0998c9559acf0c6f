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

#include <bit>
#include <cstdint>
#include <optional>
#include <string_view>

#include "doorlib/date.h"
#include "doorlib/text.h"
#include "doorlib/text_file.h"

namespace mq {

inline constexpr std::string_view kPlaceholderName = "No Name";

// A record keeps a view of its line, which must outlive it, and where the
// fields that the later steps read most end: the score, the name, the first
// extra column and the player file. A list holds many thousand records, so
// they are kept small (16 bytes): a position that does not fit in a byte,
// and the other commas, are looked for again when a field wants them, which
// is a few bytes' search.
class EntryRecord {
 public:
  // The longest line a record holds; a score file's lines are shorter.
  static constexpr size_t kLongestLine = (size_t{1} << 24) - 1;

  // The empty text: the filler of a list position past the last entry.
  EntryRecord() = default;
  // Lines of at most kLongestLine bytes.
  explicit EntryRecord(std::string_view line);
  // A line whose commas were found as it was split from its text
  // (LineSplitter::Next).
  EntryRecord(std::string_view line, const SeparatorMarks& commas)
      : line_(line.data()),
        sizeAndCommas_(
            static_cast<uint32_t>(line.size()) |
            (commas.count < 10 ? static_cast<uint32_t>(commas.count) : 10u)
                << 24) {
    if (commas.count < 9 || commas.text.size() > 64) {
      KeepSearchedCommas(commas);
      return;
    }
    // The usual line: every comma in the first word of the marks, the first
    // three its lowest bits, the ninth its highest where it is the last.
    uint64_t bits = commas.bits[0];
    uint32_t ends[3];
    for (size_t i = 0; i < 3; ++i, bits &= bits - 1) {
      ends[i] = static_cast<uint32_t>(std::countr_zero(bits)) + 1;
    }
    const uint32_t ninth =
        commas.count == 9 ? static_cast<uint32_t>(64 - std::countl_zero(bits))
                          : commas.At(8);
    scoreEnd_ = Near(ends[0]);
    nameEnd_ = Near(ends[1]);
    firstExtraEnd_ = Near(ends[2]);
    dateFromEnd_ = Near(static_cast<uint32_t>(line.size()) - ninth);
  }

  std::string_view Line() const { return {line_, Size()}; }
  // Field 1 to 10 as the comma positions give it.
  std::string_view Field(int number) const {
    if (number < 1 || number > 10) return {};
    // A length that comes out negative (a missing comma) takes nothing.
    long before = number == 1 ? 0 : CommaAfter(number - 1);
    if (number == 10) return TakeChars(Line(), before + 1, 10);
    return TakeChars(Line(), before + 1, CommaAfter(number) - before - 1);
  }
  // Exactly nine commas: the fields are where they belong.
  bool IsWellFormed() const { return Commas() == 9; }

  // Each the field Field gives, taken at once from the kept positions where
  // the line holds the commas around it.
  std::string_view Score() const {
    if (scoreEnd_ != kFar) return {line_, scoreEnd_ - 1u};
    return Field(1);
  }
  std::string_view Name() const {
    if (nameEnd_ != kFar) {
      return {line_ + scoreEnd_, nameEnd_ - scoreEnd_ - 1u};
    }
    return Field(2);
  }
  std::string_view Extra(int column) const {
    if (column == 1 && firstExtraEnd_ != kFar) {
      return {line_ + nameEnd_, firstExtraEnd_ - nameEnd_ - 1u};
    }
    return LaterExtra(column);
  }
  std::string_view PlayerFile() const;
  std::string_view LastPlayed() const {
    if (dateFromEnd_ != kFar) {
      return {line_ + Size() - dateFromEnd_,
              dateFromEnd_ < 10 ? dateFromEnd_ : 10u};
    }
    return Field(10);
  }
  // The day number of the date field 10 spells (doorlib/date.h: mm-dd-yyyy
  // in digits, a month of 1 to 12, a day of 1 to 31); none for any other
  // text.
  std::optional<long> LastPlayedDayNumber() const {
    return Date::ReadDayNumber(LastPlayed());
  }

 private:
  uint32_t Size() const { return sizeAndCommas_ & 0xffffff; }
  uint32_t Commas() const { return sizeAndCommas_ >> 24; }

  // A position kept in a byte; kFar where it does not fit.
  static constexpr uint8_t kFar = 255;
  static uint8_t Near(uint32_t position) {
    return position < kFar ? static_cast<uint8_t>(position) : kFar;
  }

  // The position (from 1) of the comma that ends field 1 to 9, as the
  // door's searches find it; 0 where the search fails.
  long CommaAfter(int field) const {
    if (field == 1 && scoreEnd_ != kFar) return scoreEnd_;
    if (field == 2 && nameEnd_ != kFar) return nameEnd_;
    if (field == 3 && firstExtraEnd_ != kFar) return firstExtraEnd_;
    if (field == 9 && dateFromEnd_ != kFar)
      return static_cast<long>(Size()) - dateFromEnd_;
    return SearchCommaAfter(field);
  }
  // The kept positions of any other line. A position is kept only where
  // the line holds the commas up to it: then a kept one alone says that
  // the field may be taken from it.
  void KeepSearchedCommas(const SeparatorMarks& commas);
  long SearchCommaAfter(int field) const;
  long SearchComma(size_t nth, size_t from) const;
  std::string_view LaterExtra(int column) const;

  const char* line_ = nullptr;
  // The line's size, and in the top byte the commas in the line, counted
  // up to 10: one word, written whole.
  uint32_t sizeAndCommas_ = 0;
  uint8_t scoreEnd_ = kFar;       // CommaAfter(1)
  uint8_t nameEnd_ = kFar;        // CommaAfter(2)
  uint8_t firstExtraEnd_ = kFar;  // CommaAfter(3)
  uint8_t dateFromEnd_ = kFar;    // Size() - CommaAfter(9)
};
static_assert(sizeof(EntryRecord) <= 16);

}  // namespace mq
