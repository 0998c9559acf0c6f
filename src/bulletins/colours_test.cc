#include "bulletins/colours.h"

#include <gtest/gtest.h>

namespace mq {
namespace {

TEST(Colours, ThePlainSetIsEmptyAndTheAtSetOnlyForAsciiOnly) {
  ColourSet set;
  SetAnsiColours(set, "\x1b");
  SetPlainColours(set);
  EXPECT_EQ(set.clearScreenCode, "");
  for (const std::string& code : set.colourCode) EXPECT_EQ(code, "");
  SetAtColours(set, 0);
  EXPECT_EQ(set.colourCode[13], "");
  SetAtColours(set, 1);
  EXPECT_EQ(set.clearScreenCode, "@CLS@");
  EXPECT_EQ(set.colourCode[0], "@X00");
  EXPECT_EQ(set.colourCode[9], "@X09");
  EXPECT_EQ(set.colourCode[10], "@X0A");
  EXPECT_EQ(set.colourCode[15], "@X0F");
}

TEST(Colours, TheAnsiSetMapsThePaletteToSgrNumbers) {
  ColourSet set;
  SetAnsiColours(set, "\x1b");
  const char* expected[] = {"[0;30m",   "[0;34m",   "[0;32m",   "[0;36m",
                            "[0;31m",   "[0;35m",   "[0;33m",   "[0;37m",
                            "[0;1;30m", "[0;1;34m", "[0;1;32m", "[0;1;36m",
                            "[0;1;31m", "[0;1;35m", "[0;1;33m", "[0;1;37m"};
  for (size_t colour = 0; colour < 16; ++colour) {
    EXPECT_EQ(set.colourCode[colour], std::string("\x1b") + expected[colour]);
  }
  EXPECT_EQ(set.clearScreenCode, "\x1b[2J");
}

}  // namespace
}  // namespace mq
