#include "doorlib/text.h"

#include <gtest/gtest.h>

namespace mq {
namespace {

TEST(TrimText, RemovesBlanksAtBothEndsOnly) {
  std::string text = "  C:\\BBS\\A B.ASC   ";
  TrimText(text);
  EXPECT_EQ(text, "C:\\BBS\\A B.ASC");
  text = "    ";
  TrimText(text);
  EXPECT_EQ(text, "");
  text = "\tx\t";  // only the blank is trimmed
  TrimText(text);
  EXPECT_EQ(text, "\tx\t");
}

TEST(UpperText, ChangesOnlyLettersAToZ) {
  std::string text = "scores.scr /purge:07 \x84\xe1";
  UpperText(text);
  EXPECT_EQ(text, "SCORES.SCR /PURGE:07 \x84\xe1");
}

TEST(TakeChars, TakesFewerOrNoneWhenTheTextEnds) {
  EXPECT_EQ(TakeChars("ABCDEF", 2, 3), "BCD");
  EXPECT_EQ(TakeChars("ABCDEF", 5, 10), "EF");
  EXPECT_EQ(TakeChars("ABCDEF", 7, 1), "");
  EXPECT_EQ(TakeChars("ABCDEF", 1, 0), "");
  EXPECT_EQ(TakeChars("ABCDEF", 1, -2), "");
  EXPECT_EQ(TakeChars("ABCDEF", 0, 2), "");
  EXPECT_EQ(LeftChars("AB", 5), "AB");
  EXPECT_EQ(RightChars("02-14-2026", 4), "2026");
  EXPECT_EQ(RightChars("AB", 5), "AB");
}

TEST(FindChar, CountsFromOneAndGivesZeroWhenAbsent) {
  EXPECT_EQ(FindChar("0,No Name,0", ','), 2);
  EXPECT_EQ(FindChar("0,No Name,0", ',', 3), 10);
  EXPECT_EQ(FindChar("0,No Name,0", ',', 11), 0);
  EXPECT_EQ(FindChar("", ','), 0);
  EXPECT_EQ(FindChar("a,b", ',', 99), 0);
}

}  // namespace
}  // namespace mq
