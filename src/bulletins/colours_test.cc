/*
 * Pins the exact bytes of the three colour sets, including what ends a bulletin.
 */
#include "bulletins/colours.h"

#include <gtest/gtest.h>

namespace mq {
namespace {

TEST(Colours, PlainIsEmptyAndAtCodesAreHexDigits) {
  for (const std::string& code : PlainColours().codes) EXPECT_EQ(code, "");
  ColourSet at = AtColours();
  EXPECT_EQ(at.codes[0], "@X00");
  EXPECT_EQ(at.codes[9], "@X09");
  EXPECT_EQ(at.codes[10], "@X0A");
  EXPECT_EQ(at.codes[15], "@X0F");
  EXPECT_EQ(PlainColours().end, "");
  EXPECT_EQ(at.end, "");
}

TEST(Colours, TheAnsiSetMapsThePaletteToSgrNumbers) {
  ColourSet ansi = AnsiColours();
  // In palette order, not SGR order: index 1 is blue (34) and index 4 red (31). Indexes 8 to 15
  // repeat the first eight with bold added; the leading 0 clears bold left by an earlier code.
  const char* expected[] = {"[0;30m",   "[0;34m",   "[0;32m",   "[0;36m",
                            "[0;31m",   "[0;35m",   "[0;33m",   "[0;37m",
                            "[0;1;30m", "[0;1;34m", "[0;1;32m", "[0;1;36m",
                            "[0;1;31m", "[0;1;35m", "[0;1;33m", "[0;1;37m"};
  for (size_t colour = 0; colour < 16; ++colour) {
    EXPECT_EQ(ansi.codes[colour], std::string("\x1b") + expected[colour]);
  }
  EXPECT_EQ(ansi.end, "\x1b[0m");
}

}  // namespace
}  // namespace mq
