// The colour codes written in front of the pieces of a bulletin line: none
// in a plain bulletin, "@X0h" codes for boards whose display files take
// them, ANSI select-graphic-rendition sequences (doorlib/palette.h) after
// the escape character in the ANSI bulletin. Indexes are the sixteen
// colours of the PC text palette.
#pragma once

#include <array>
#include <string>

namespace mq {

struct ColourSet {
  std::array<std::string, 16> codes;
  // Written after the closing line: the ANSI bulletin ends by resetting the
  // colours, so that the caller's terminal is left as it was.
  std::string end;

  bool operator==(const ColourSet&) const = default;
};

ColourSet PlainColours();
// "@X00" to "@X0F".
ColourSet AtColours();
ColourSet AnsiColours();

}  // namespace mq
