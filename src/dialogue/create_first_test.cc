/*
 * Checks the create-first message for its exact text, the place of the note, the pause and the
 * refusal of a short name. The test machine records the pause instead of the test measuring it.
 */
#include "dialogue/create_first.h"

#include <gtest/gtest.h>

#include "doorlib/testing/failure_code.h"
#include "doorlib/testing/test_machine.h"

namespace mq {
namespace {

// The cut counts characters, whatever they are: A.BC leaves an empty base and "A", SCORES leaves
// "SC" and "SCO".
TEST(ShowCreateFirst, ThreeLinesFromTheNameThenFourSeconds) {
  struct Case {
    const char* name;
    const char* screen;
  } cases[] = {
      {"DOORNAME.SCR",
       "Before you can use DOORNAME\n"
       "you must create the DOORNAME.SCR file\n"
       "(ie. DOORNAME DOORNAME.CFG /LOCAL).\n"},
      {"A.BC",
       "Before you can use \n"
       "you must create the A.BC file\n"
       "(ie.  ACFG /LOCAL).\n"},
      {"SCORES",
       "Before you can use SC\n"
       "you must create the SCORES file\n"
       "(ie. SC SCOCFG /LOCAL).\n"},
  };
  for (const Case& c : cases) {
    testing::TestMachine t;
    ShowCreateFirst(t.door, c.name);
    EXPECT_EQ(t.console.screen, c.screen);
    // The message colour.
    EXPECT_EQ(t.console.pieces.back().second, 7);
    EXPECT_EQ(t.clock.pauses, std::vector<double>{4.0});
  }
}

TEST(ShowCreateFirst, ANoteFollowsTheThreeLinesBeforeThePause) {
  testing::TestMachine t;
  ShowCreateFirst(t.door, "COMET.SCR", "mq38util: a note.");
  EXPECT_EQ(t.console.local, "mq38util: a note.\n");
  // Taking the screen from the last "(ie." to its end proves that the note did not reach it.
  EXPECT_EQ(t.console.screen.substr(t.console.screen.rfind("(ie.")),
            "(ie. COMET COMET.CFG /LOCAL).\n");
  EXPECT_EQ(t.clock.pauses, std::vector<double>{4.0});
}

// Three characters are one too few; neither text nor pause may come first.
TEST(ShowCreateFirst, ANameTooShortToCutFailsBeforeAnyLine) {
  testing::TestMachine t;
  EXPECT_EQ(testing::FailureCode([&] { ShowCreateFirst(t.door, "A.B"); }),
            code::kIllegalFunctionCall);
  EXPECT_EQ(t.console.screen, "");
  EXPECT_TRUE(t.clock.pauses.empty());
}

}  // namespace
}  // namespace mq
