#include "doorlib/text.h"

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

void UpperText(std::string& text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
}

std::string_view TakeChars(std::string_view text, long start, long count) {
  if (start < 1 || count <= 0 ||
      static_cast<unsigned long>(start) > text.size()) {
    return {};
  }
  return text.substr(static_cast<size_t>(start - 1),
                     static_cast<size_t>(count));
}

std::string_view LeftChars(std::string_view text, long count) {
  return TakeChars(text, 1, count);
}

std::string_view RightChars(std::string_view text, long count) {
  if (count <= 0) return {};
  size_t n = static_cast<size_t>(count);
  return n >= text.size() ? text : text.substr(text.size() - n);
}

long FindChar(std::string_view text, char c, long from) {
  if (from < 1) from = 1;
  size_t at = text.find(c, static_cast<size_t>(from - 1));
  return at == std::string_view::npos ? 0 : static_cast<long>(at) + 1;
}

}  // namespace mq
