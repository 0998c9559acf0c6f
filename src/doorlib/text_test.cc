/*
 * Pins down the edge cases of the text helpers: blanks against other white space, control and
 * 8-bit bytes, and positions that count from 1 and may lie outside the text.
 */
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

TEST(VisibleText, ShowsControlCharactersInCaretForm) {
  // The escape becomes "^[" and the bracket after it is plain text, hence two brackets.
  EXPECT_EQ(VisibleText("a\nb\r\x1b[2J\x7f"), "a^Jb^M^[[2J^?");
  // The length is given because the text starts with a zero byte, which would otherwise end it.
  EXPECT_EQ(VisibleText(std::string("\0\t", 2)), "^@^I");
  EXPECT_EQ(VisibleText("K\x84SE ~"), "K\x84SE ~");  // code page 437 stays
}

TEST(UpperText, ChangesOnlyLettersAToZ) {
  std::string text = "scores.scr /purge:07 \x84\xe1";
  UpperText(text);
  EXPECT_EQ(text, "SCORES.SCR /PURGE:07 \x84\xe1");
}

TEST(TakeChars, TakesFewerOrNoneWhenTheTextEnds) {
  EXPECT_EQ(TakeChars("ABCDEF", 2, 3), "BCD");
  EXPECT_EQ(TakeChars("ABCDEF", 5, 10), "EF");
  // Position 7 is the first one past six characters.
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
  // Searching from 3 passes over the comma at 2.
  EXPECT_EQ(FindChar("0,No Name,0", ',', 3), 10);
  EXPECT_EQ(FindChar("0,No Name,0", ',', 11), 0);
  EXPECT_EQ(FindChar("", ','), 0);
  EXPECT_EQ(FindChar("a,b", ',', 99), 0);
}

}  // namespace
}  // namespace mq
