#include "dialogue/help_screen.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "doorlib/testing/fixture.h"
#include "doorlib/testing/test_machine.h"

namespace mq {
namespace {

// The whole screen, and for --help the words newer than it and where the
// whole manual is, each in the screen's layout and colours; neither waits
// for a key.
TEST(HelpScreen, ShowsItsWordsInTheScreensColours) {
  struct Case {
    std::function<void(Door&)> show;
    std::string screen;
    size_t pieces;
  } cases[] = {
      {[](Door& door) { ShowHelp(door, "MQ38UTIL"); },
       testing::Fixture("help_screen.txt"), 11},
      {[](Door& door) { ShowNewerWords(door, "MQ38UTIL", "man mq38util"); },
       testing::Fixture("help_newer_words.txt") +
           "The whole manual: man mq38util\n",
       7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pieces);
    testing::TestMachine t;
    c.show(t.door);
    EXPECT_EQ(t.console.screen, c.screen);
    ASSERT_EQ(t.console.pieces.size(), c.pieces);
    EXPECT_EQ(t.console.pieces[0].second, 3);  // header
    EXPECT_EQ(t.console.pieces[1].second, 6);  // usage
    EXPECT_EQ(t.console.pieces[2].second, 2);  // explanation
    EXPECT_EQ(t.console.answersRead, 0);
  }
}

// An empty command word leaves the usage text with its own leading blank.
TEST(ShowHelp, UsageLinesBeginWithWhateverTheCommandWordHolds) {
  testing::TestMachine t;
  ShowHelp(t.door, "");
  EXPECT_NE(t.console.screen.find("\n DOORNAME.SCR /CREATE\n"),
            std::string::npos);
}

}  // namespace
}  // namespace mq
