// Text operations of the door library and the program's one rule for taking
// part of a text. Texts are 8-bit characters; positions count from 1.
#pragma once

#include <string>
#include <string_view>

namespace mq {

// Removes blanks (code 32) at both ends, in place.
void TrimText(std::string& text);

// The letters a to z as capitals; every other byte, 8-bit ones included,
// stays as it is. UpperText does so to a whole text, in place.
inline char UpperAscii(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}
void UpperText(std::string& text);

// The text with each control character (codes 0 to 31 and 127) shown as a
// caret and a letter, ^J for a line feed: outside input quoted in a message
// of one line then stays one line and sends the terminal no command.
std::string VisibleText(std::string_view text);
// True when the text holds a character VisibleText would change.
bool HasControlCharacters(std::string_view text);

// A count and the word for it: "1 entry", "3 entries".
std::string Counted(long count, std::string_view one, std::string_view more);

// The count characters from position start (counted from 1): fewer when
// the text ends sooner, the empty text when start lies beyond the end or
// count is not positive.
inline std::string_view TakeChars(std::string_view text, long start,
                                  long count) {
  if (start < 1 || count <= 0 ||
      static_cast<unsigned long>(start) > text.size()) {
    return {};
  }
  return text.substr(static_cast<size_t>(start - 1),
                     static_cast<size_t>(count));
}

// The first / last count characters (all of them when the text is shorter).
inline std::string_view LeftChars(std::string_view text, long count) {
  return TakeChars(text, 1, count);
}
inline std::string_view RightChars(std::string_view text, long count) {
  if (count <= 0) return {};
  size_t n = static_cast<size_t>(count);
  return n >= text.size() ? text : text.substr(text.size() - n);
}

// 1-based position of the first c at or after position from; 0 if none.
inline long FindChar(std::string_view text, char c, long from = 1) {
  if (from < 1) from = 1;
  size_t at = text.find(c, static_cast<size_t>(from - 1));
  return at == std::string_view::npos ? 0 : static_cast<long>(at) + 1;
}

}  // namespace mq
