#include "scorefile/entry_record.h"

#include <algorithm>

namespace mq {

EntryRecord::EntryRecord(std::string_view line)
    : EntryRecord(line, FindSeparators(line, ',')) {}

void EntryRecord::KeepSearchedCommas(const SeparatorMarks& commas) {
  // The nth search finds the nth comma; the one after the last comma fails,
  // and the one after that starts at the first comma again.
  const size_t count = commas.count;
  auto commaAfter = [&](size_t field) -> uint32_t {
    size_t nth = count >= 9 ? field : (field - 1) % (count + 1) + 1;
    return nth > count ? 0 : commas.At(nth - 1);
  };
  scoreEnd_ = count >= 1 ? Near(commaAfter(1)) : kFar;
  nameEnd_ = count >= 2 ? Near(commaAfter(2)) : kFar;
  firstExtraEnd_ = count >= 3 ? Near(commaAfter(3)) : kFar;
  dateFromEnd_ = count >= 9 ? Near(Size() - commaAfter(9)) : kFar;
}

std::string_view EntryRecord::LaterExtra(int column) const {
  if (column >= 2 && column <= 3 && Commas() >= 9 && firstExtraEnd_ != kFar) {
    // The column's field runs from the comma before it to the next one.
    size_t from = firstExtraEnd_;
    if (column == 3) from = static_cast<size_t>(SearchComma(1, from));
    size_t end = static_cast<size_t>(SearchComma(1, from));
    return {line_ + from, end - 1 - from};
  }
  return Field(2 + column);
}

std::string_view EntryRecord::PlayerFile() const {
  if (Commas() >= 9 && dateFromEnd_ != kFar) {
    // The field runs from the comma before the ninth to the ninth.
    const size_t ninth = Size() - dateFromEnd_;
    size_t start = ninth - 1;
    while (line_[start - 1] != ',') --start;
    return {line_ + start, ninth - 1 - start};
  }
  return Field(9);
}

long EntryRecord::SearchCommaAfter(int field) const {
  if (Commas() == 0) return 0;  // every search fails: the empty text's
  size_t nth = static_cast<size_t>(field);
  if (Commas() < 9) {
    // The searches cycle through the commas and one failed search.
    const size_t cycle = size_t{Commas()} + 1;
    nth = (nth - 1) % cycle + 1;
    if (nth == cycle) return 0;
  }
  if (nth == 8 && Commas() >= 9) {
    // The eighth comma is the last one before the ninth.
    for (long at = CommaAfter(9) - 1; at > 0; --at) {
      if (line_[at - 1] == ',') return at;
    }
    return 0;  // not reached: there are eight commas before the ninth
  }
  // On from the first, second or third comma where the record keeps it.
  if (nth > 3 && Commas() >= 3 && firstExtraEnd_ != kFar) {
    return SearchComma(nth - 3, firstExtraEnd_);
  }
  if (nth > 2 && Commas() >= 2 && nameEnd_ != kFar) {
    return SearchComma(nth - 2, nameEnd_);
  }
  if (nth > 1 && Commas() >= 1 && scoreEnd_ != kFar) {
    return SearchComma(nth - 1, scoreEnd_);
  }
  return SearchComma(nth, 0);
}

// The position of the nth comma (nth from 1) at or after the byte at
// offset from; the line holds it. The fields are short: a plain loop over
// their bytes costs less than a search call.
long EntryRecord::SearchComma(size_t nth, size_t from) const {
  for (size_t at = from; at < Size(); ++at) {
    if (line_[at] == ',' && --nth == 0) return static_cast<long>(at) + 1;
  }
  return 0;  // not reached
}

}  // namespace mq
