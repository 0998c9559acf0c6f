// Text operations of the door library and the program's one rule for taking
// part of a text. Texts are 8-bit characters; positions count from 1.
#pragma once

#include <string>
#include <string_view>

namespace mq {

// Removes blanks (code 32) at both ends, in place.
void TrimText(std::string& text);

// Turns the letters a to z into capitals, in place; every other byte,
// 8-bit ones included, stays as it is.
void UpperText(std::string& text);

// The count characters from position start (counted from 1): fewer when
// the text ends sooner, the empty text when start lies beyond the end or
// count is not positive.
std::string_view TakeChars(std::string_view text, long start, long count);

// The first / last count characters (all of them when the text is shorter).
std::string_view LeftChars(std::string_view text, long count);
std::string_view RightChars(std::string_view text, long count);

// 1-based position of the first c at or after position from; 0 if none.
long FindChar(std::string_view text, char c, long from = 1);

}  // namespace mq
