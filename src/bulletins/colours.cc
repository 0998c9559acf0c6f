/*
 * Fills one code string per palette index by loop, leaving the plain set's strings empty.
 */
#include "bulletins/colours.h"

#include "doorlib/palette.h"

namespace mq {

ColourSet PlainColours() { return {}; }

ColourSet AtColours() {
  static constexpr char kHex[] = "0123456789ABCDEF";
  ColourSet set;
  // The array's sixteen entries fit one hex digit: index 10 gives "@X0A".
  for (size_t colour = 0; colour < set.codes.size(); ++colour) {
    set.codes[colour] = std::string("@X0") + kHex[colour];
  }
  return set;
}

ColourSet AnsiColours() {
  ColourSet set;
  for (size_t colour = 0; colour < set.codes.size(); ++colour) {
    set.codes[colour] = AnsiColourCode(static_cast<int>(colour), "\x1b");
  }
  set.end = "\x1b[0m";
  return set;
}

}  // namespace mq
