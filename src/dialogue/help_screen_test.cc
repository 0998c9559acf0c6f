#include "dialogue/help_screen.h"

#include <gtest/gtest.h>

#include "doorlib/testing/fixture.h"
#include "doorlib/testing/test_machine.h"

namespace mq {
namespace {

// The whole screen, and for --help the words newer than it, each in the
// screen's layout and colours, and neither waits for a key.
TEST(HelpScreen, ShowsItsWordsInTheScreensColours) {
  struct Case {
    void (*show)(Door&, std::string_view);
    const char* fixture;
    size_t pieces;
  } cases[] = {{ShowHelp, "help_screen.txt", 11},
               {ShowNewerWords, "help_newer_words.txt", 6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fixture);
    testing::TestMachine t;
    c.show(t.door, "MQ38UTIL");
    EXPECT_EQ(t.console.screen, testing::Fixture(c.fixture));
    ASSERT_EQ(t.console.pieces.size(), c.pieces);
    EXPECT_EQ(t.console.pieces[0].second, 3);  // header
    EXPECT_EQ(t.console.pieces[1].second, 6);  // usage
    EXPECT_EQ(t.console.pieces[2].second, 2);  // explanation
    EXPECT_EQ(t.console.answersRead, 0);
  }
}

TEST(ShowHelp, UsageLinesBeginWithWhateverTheCommandWordHolds) {
  testing::TestMachine t;
  ShowHelp(t.door, "");
  EXPECT_NE(t.console.screen.find("\n DOORNAME.SCR /CREATE\n"),
            std::string::npos);
}

}  // namespace
}  // namespace mq
