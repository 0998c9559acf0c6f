// The colour codes written in front of the pieces of a bulletin line: none
// for a plain bulletin, "@X0h" codes for boards whose display files take
// them, ANSI select-graphic-rendition sequences for the ANSI bulletin.
// Indexes are the sixteen colours of the PC text palette.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace mq {

struct ColourSet {
  std::string clearScreenCode;
  std::array<std::string, 16> colourCode;
};

// All seventeen codes empty.
void SetPlainColours(ColourSet& set);
// With asciiOnly not 0, the "@X" codes ("@CLS@", "@X00" to "@X0F");
// with asciiOnly 0, nothing changes.
void SetAtColours(ColourSet& set, int16_t asciiOnly);
// escapeText followed by "[2J", and by "[0;3Nm" or "[0;1;3Nm" (colours 8
// to 15 bold) with N the ANSI number of the palette colour.
void SetAnsiColours(ColourSet& set, const std::string& escapeText);

}  // namespace mq
