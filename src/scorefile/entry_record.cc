#include "scorefile/entry_record.h"

#include <bit>
#include <cstdint>
#include <cstring>

#include "doorlib/text.h"

namespace mq {

EntryRecord::EntryRecord(std::string_view line) : line_(line) {
  // The first nine commas, found in one pass; the search after the last one
  // fails, and the one after a failed search starts at position 1 again, so
  // the comma positions cycle through these.
  std::array<uint32_t, 9> found{};
  uint32_t count = 0;
  auto comma = [&](size_t at) {
    if (count < 9) found[count] = static_cast<uint32_t>(at + 1);
    ++count;
  };
  const char* text = line.data();
  size_t size = line.size();
  size_t i = 0;
  if constexpr (std::endian::native == std::endian::little) {
    // Eight bytes at a time: the fields are short, so a search call for
    // each comma would cost more than the bytes between them. A byte of x
    // is 0 where the text has a comma; mask gets its top bit set there.
    constexpr uint64_t kLow7 = 0x7f7f7f7f7f7f7f7fULL;
    constexpr uint64_t kCommas = 0x2c2c2c2c2c2c2c2cULL;
    for (; i + 8 <= size; i += 8) {
      uint64_t word;
      std::memcpy(&word, text + i, sizeof word);
      uint64_t x = word ^ kCommas;
      uint64_t mask = ~(((x & kLow7) + kLow7) | x | kLow7);
      for (; mask != 0; mask &= mask - 1) {
        comma(i + static_cast<size_t>(std::countr_zero(mask)) / 8);
      }
    }
  }
  for (; i < size; ++i) {
    if (text[i] == ',') comma(i);
  }
  commas_ = count;
  if (count >= 9) {  // every search finds its comma
    commaAfter_ = found;
    return;
  }
  int foundCount = static_cast<int>(count);
  int next = 0;
  for (uint32_t& commaAfter : commaAfter_) {
    if (next < foundCount) {
      commaAfter = found[static_cast<size_t>(next++)];
    } else {
      commaAfter = 0;
      next = 0;
    }
  }
}

}  // namespace mq
