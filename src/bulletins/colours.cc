#include "bulletins/colours.h"

namespace mq {

void SetPlainColours(ColourSet& set) {
  set.clearScreenCode.clear();
  for (std::string& code : set.colourCode) code.clear();
}

void SetAtColours(ColourSet& set, int16_t asciiOnly) {
  if (asciiOnly == 0) return;
  static constexpr char kHex[] = "0123456789ABCDEF";
  set.clearScreenCode = "@CLS@";
  for (size_t colour = 0; colour < set.colourCode.size(); ++colour) {
    set.colourCode[colour] = std::string("@X0") + kHex[colour];
  }
}

void SetAnsiColours(ColourSet& set, const std::string& escapeText) {
  // The PC palette orders blue, green, cyan, red; ANSI red, green, yellow,
  // blue.
  static constexpr char kAnsiOfPalette[] = "04261537";
  set.clearScreenCode = escapeText + "[2J";
  for (size_t colour = 0; colour < set.colourCode.size(); ++colour) {
    set.colourCode[colour] = escapeText + (colour >= 8 ? "[0;1;3" : "[0;3") +
                             kAnsiOfPalette[colour % 8] + "m";
  }
}

}  // namespace mq
