#include "dialogue/help_screen.h"

#include <gtest/gtest.h>

#include "doorlib/testing/fixture.h"
#include "doorlib/testing/test_machine.h"

namespace mq {
namespace {

TEST(ShowHelp, ShowsTheWholeScreenInItsColours) {
  testing::TestMachine t;
  ShowHelp(t.door, "MQ38UTIL");
  EXPECT_EQ(t.console.screen, testing::Fixture("help_screen.txt"));
  ASSERT_EQ(t.console.pieces.size(), 11u);
  EXPECT_EQ(t.console.pieces[0].second, 3);  // header
  EXPECT_EQ(t.console.pieces[1].second, 6);  // usage
  EXPECT_EQ(t.console.pieces[2].second, 2);  // explanation
  EXPECT_EQ(t.console.answersRead, 0);
}

// For --help, the words newer than the screen, in its layout and colours,
// and where the whole manual is.
TEST(ShowNewerWords, ShowsTheNewerWordsInTheScreensColours) {
  testing::TestMachine t;
  ShowNewerWords(t.door, "MQ38UTIL", "man mq38util");
  EXPECT_EQ(t.console.screen, testing::Fixture("help_newer_words.txt") +
                                  "The whole manual: man mq38util\n");
  ASSERT_EQ(t.console.pieces.size(), 7u);
  EXPECT_EQ(t.console.pieces[0].second, 3);  // header
  EXPECT_EQ(t.console.pieces[1].second, 6);  // usage
  EXPECT_EQ(t.console.pieces[2].second, 2);  // explanation
}

TEST(ShowHelp, UsageLinesBeginWithWhateverTheCommandWordHolds) {
  testing::TestMachine t;
  ShowHelp(t.door, "");
  EXPECT_NE(t.console.screen.find("\n DOORNAME.SCR /CREATE\n"),
            std::string::npos);
}

}  // namespace
}  // namespace mq
