#include "scorefile/entry_record.h"

#include <cstring>

namespace mq {

EntryRecord::EntryRecord(std::string_view line) : line_(line) {
  // The first nine commas, found in one pass; the search after the last one
  // fails, and the one after a failed search starts at position 1 again, so
  // the comma positions cycle through these.
  std::array<uint32_t, 9> found{};
  int count = 0;
  const char* text = line.data();
  const char* end = text + line.size();
  for (const char* at = text; at < end; ++at) {
    at = static_cast<const char*>(std::memchr(at, ',', end - at));
    if (!at) break;
    if (count < 9)
      found[static_cast<size_t>(count)] = static_cast<uint32_t>(at - text + 1);
    ++count;
  }
  commas_ = static_cast<uint32_t>(count);
  int found9 = count < 9 ? count : 9;
  int next = 0;
  for (int j = 1; j <= 9; ++j) {
    if (next < found9) {
      k_[static_cast<size_t>(j)] = found[static_cast<size_t>(next++)];
    } else {
      k_[static_cast<size_t>(j)] = 0;
      next = 0;
    }
  }
}

}  // namespace mq
