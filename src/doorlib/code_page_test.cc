#include "doorlib/code_page.h"

#include <gtest/gtest.h>

namespace mq {
namespace {

TEST(Cp437ToUtf8, TurnsTheHighHalfIntoItsCharacters) {
  EXPECT_EQ(Cp437ToUtf8("Z\x84rich \x8e"), "Z\xc3\xa4rich \xc3\x84");
  EXPECT_EQ(Cp437ToUtf8("\xc9\xcd\xbb"),
            "\xe2\x95\x94\xe2\x95\x90\xe2\x95\x97");
  EXPECT_EQ(Cp437ToUtf8("\xff"), "\xc2\xa0");
  EXPECT_EQ(Cp437ToUtf8("plain ASCII\r\n"), "plain ASCII\r\n");
}

TEST(LocaleIsUtf8, LooksAtLcAllThenLcCtypeThenLang) {
  EXPECT_TRUE(LocaleIsUtf8({{"LANG", "en_US.UTF-8"}}));
  EXPECT_TRUE(LocaleIsUtf8({{"LC_CTYPE", "C.utf8"}, {"LANG", "C"}}));
  EXPECT_FALSE(LocaleIsUtf8({{"LC_ALL", "C"}, {"LANG", "en_US.UTF-8"}}));
  EXPECT_FALSE(LocaleIsUtf8({}));
  EXPECT_FALSE(LocaleIsUtf8({{"LANG", "de_DE.ISO-8859-1"}}));
}

}  // namespace
}  // namespace mq
