// The door's texts come in code page 437, the PC's own. A console whose
// locale is UTF-8 would show bytes 128 to 255 as broken characters, so they
// are shown there as the characters code page 437 gives them; the files
// themselves always stay byte for byte as they are.
#pragma once

#include <string>
#include <string_view>

#include "doorlib/environment.h"

namespace mq {

// The text with bytes 128 to 255 turned into UTF-8 for their characters.
std::string Cp437ToUtf8(std::string_view text);

// True when the environment's locale (LC_ALL, else LC_CTYPE, else LANG)
// names UTF-8.
bool LocaleIsUtf8(const Environment& environment);

}  // namespace mq
