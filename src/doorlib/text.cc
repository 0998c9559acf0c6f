#include "doorlib/text.h"

#include <cstdint>
#include <cstring>

namespace mq {

void TrimText(std::string& text) {
  size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) {
    text.clear();
    return;
  }
  size_t last = text.find_last_not_of(' ');
  text = text.substr(first, last - first + 1);
}

std::string Counted(long count, std::string_view one, std::string_view more) {
  return std::to_string(count) + " " + std::string(count == 1 ? one : more);
}

namespace {

bool IsControl(char c) {
  auto code = static_cast<unsigned char>(c);
  return code < 32 || code == 127;
}

}  // namespace

std::string VisibleText(std::string_view text) {
  std::string shown;
  shown.reserve(text.size());
  for (char c : text) {
    if (IsControl(c)) {
      auto code = static_cast<unsigned char>(c);
      shown += '^';
      shown += static_cast<char>(code ^ 0x40);
    } else {
      shown += c;
    }
  }
  return shown;
}

// Eight bytes at a time: a byte below 32 leaves its top bit set in
// word - 0x20.. where it was clear in word, and so does DEL (127) once
// xored to 0 in word ^ 0x7f..; bytes of 128 and up never count.
bool HasControlCharacters(std::string_view text) {
  constexpr uint64_t kOnes = 0x0101010101010101ULL;
  constexpr uint64_t kTops = 0x8080808080808080ULL;
  const char* at = text.data();
  size_t left = text.size();
  for (; left >= 8; at += 8, left -= 8) {
    uint64_t word;
    std::memcpy(&word, at, sizeof word);
    const uint64_t del = word ^ (0x7f * kOnes);
    if ((((word - 0x20 * kOnes) | (del - kOnes)) & ~word & kTops) != 0) {
      return true;
    }
  }
  for (; left > 0; ++at, --left) {
    if (IsControl(*at)) return true;
  }
  return false;
}

void UpperText(std::string& text) {
  for (char& c : text) c = UpperAscii(c);
}

}  // namespace mq
