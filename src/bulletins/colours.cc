#include "bulletins/colours.h"

#include "doorlib/palette.h"

namespace mq {

ColourSet PlainColours() { return {}; }

ColourSet AtColours() {
  static constexpr char kHex[] = "0123456789ABCDEF";
  ColourSet set;
  for (size_t colour = 0; colour < set.size(); ++colour) {
    set[colour] = std::string("@X0") + kHex[colour];
  }
  return set;
}

ColourSet AnsiColours() {
  ColourSet set;
  for (size_t colour = 0; colour < set.size(); ++colour) {
    set[colour] = AnsiColourCode(static_cast<int>(colour), "\x1b");
  }
  return set;
}

}  // namespace mq
