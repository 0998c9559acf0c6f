// The sixteen colours of the PC text palette as ANSI select-graphic-
// rendition codes: "[0;" (every attribute reset), "1;" for colours 8 to 15
// (bold shows the bright half), then the foreground 30 + a and "m", where a
// is the ANSI number of the palette colour taken modulo 8. The PC palette
// orders black, blue, green, cyan, red, magenta, brown, grey; ANSI black,
// red, green, yellow, blue, magenta, cyan, white. The background is never
// set.
#pragma once

#include <string>
#include <string_view>

namespace mq {

// The colours of the program's own console lines.
inline constexpr int kMessageColour = 7;   // what a run did; create-first
inline constexpr int kWarningColour = 12;  // what is about to be lost

// The code of a palette colour (0 to 15), after the given escape text.
inline std::string AnsiColourCode(int colour, std::string_view escape) {
  static constexpr char kAnsiOfPalette[] = "04261537";
  colour &= 15;
  std::string code(escape);
  code += colour >= 8 ? "[0;1;3" : "[0;3";
  code += kAnsiOfPalette[colour % 8];
  code += 'm';
  return code;
}

}  // namespace mq
