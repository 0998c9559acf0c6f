// The colour codes written in front of the pieces of a bulletin line: none
// in a plain bulletin, "@X0h" codes for boards whose display files take
// them, ANSI select-graphic-rendition sequences (doorlib/palette.h) after
// the escape character in the ANSI bulletin. Indexes are the sixteen
// colours of the PC text palette.
#pragma once

#include <array>
#include <string>

namespace mq {

using ColourSet = std::array<std::string, 16>;

ColourSet PlainColours();
// "@X00" to "@X0F".
ColourSet AtColours();
ColourSet AnsiColours();

}  // namespace mq
