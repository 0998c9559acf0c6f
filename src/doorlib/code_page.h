// The door's texts come in code page 437, the PC's own. A console whose
// locale is UTF-8 would show bytes 128 to 255 as broken characters, so they
// are shown there as the characters code page 437 gives them; the files
// themselves always stay byte for byte as they are. Where the system speaks
// UTF-16 (Windows), names and texts cross over to it and back here.
#pragma once

#include <string>
#include <string_view>

#include "doorlib/environment.h"

namespace mq {

// The text with bytes 128 to 255 turned into UTF-8 for their characters.
std::string Cp437ToUtf8(std::string_view text);

// The character a PC screen shows for a byte, in UTF-8: the graphics of
// the control bytes 1 to 31 and 127 (from U+263A to U+25BC, and U+2302),
// a blank for byte 0, ASCII for 32 to 126 and the high half as above.
std::string_view Cp437Glyph(unsigned char byte);

// The text as UTF-16, each byte its code page 437 character (bytes below
// 128 are ASCII).
std::u16string Cp437ToUtf16(std::string_view text);
// The reverse; a character code page 437 has no byte for becomes '?'.
std::string Utf16ToCp437(std::u16string_view text);

// True when the environment's locale (LC_ALL, else LC_CTYPE, else LANG)
// names UTF-8.
bool LocaleIsUtf8(const Environment& environment);

}  // namespace mq
