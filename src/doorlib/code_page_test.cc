/*
 * Checks the conversions on sample texts and over the whole byte range, and the locale test on
 * small hand-made environments.
 */
#include "doorlib/code_page.h"

#include <gtest/gtest.h>

namespace mq {
namespace {

// The samples cover characters of two and of three UTF-8 bytes, the last byte 0xff, and ASCII that
// must stay unchanged.
TEST(Cp437ToUtf8, TurnsTheHighHalfIntoItsCharacters) {
  EXPECT_EQ(Cp437ToUtf8("Z\x84rich \x8e"), "Z\xc3\xa4rich \xc3\x84");
  EXPECT_EQ(Cp437ToUtf8("\xc9\xcd\xbb"),
            "\xe2\x95\x94\xe2\x95\x90\xe2\x95\x97");
  EXPECT_EQ(Cp437ToUtf8("\xff"), "\xc2\xa0");
  EXPECT_EQ(Cp437ToUtf8("plain ASCII\r\n"), "plain ASCII\r\n");
}

TEST(Cp437AndUtf16, EveryByteGoesThereAndBack) {
  std::string all;
  for (int byte = 1; byte < 256; ++byte) all += static_cast<char>(byte);
  std::u16string wide = Cp437ToUtf16(all);
  ASSERT_EQ(wide.size(), all.size());
  EXPECT_EQ(wide.substr(0, 3), u"\u0001\u0002\u0003");
  EXPECT_EQ(Cp437ToUtf16("Z\x84rich \xc9\xff"), u"Z\u00e4rich \u2554\u00a0");
  // The way back takes the first match in the table, so this holds only while no two bytes share a
  // character.
  EXPECT_EQ(Utf16ToCp437(wide), all);
  // A character code page 437 has no byte for.
  EXPECT_EQ(Utf16ToCp437(u"\u20ac 5 \U0001F600"), "? 5 ??");
}

TEST(LocaleIsUtf8, LooksAtLcAllThenLcCtypeThenLang) {
  EXPECT_TRUE(LocaleIsUtf8({{"LANG", "en_US.UTF-8"}}));
  EXPECT_TRUE(LocaleIsUtf8({{"LC_CTYPE", "C.utf8"}, {"LANG", "C"}}));
  // LC_ALL is set and names no UTF-8, so LANG is not consulted.
  EXPECT_FALSE(LocaleIsUtf8({{"LC_ALL", "C"}, {"LANG", "en_US.UTF-8"}}));
  EXPECT_FALSE(LocaleIsUtf8({}));
  EXPECT_FALSE(LocaleIsUtf8({{"LANG", "de_DE.ISO-8859-1"}}));
}

}  // namespace
}  // namespace mq
