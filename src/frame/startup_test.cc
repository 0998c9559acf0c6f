/*
 * Runs RunUtility from start to finish on a new test door each time, then checks the exit status,
 * the screen text or what the run left in the shared block. No test puts a file in place first, so
 * no run gets as far as saving a list.
 */
#include "frame/startup.h"

#include <gtest/gtest.h>

#include "doorlib/testing/test_door.h"

namespace mq {
namespace {

TEST(RunUtility, HelpForAnEmptyLineAndExitZero) {
  testing::TestDoor t;
  EXPECT_EQ(RunUtility(t.door, {}, "   "), 0);
  EXPECT_EQ(t.console.screen.substr(0, 21), "Marquil Utility v3.8\n");
  EXPECT_EQ(t.block.programShortName, "MQ38Util");
  EXPECT_EQ(t.block.startSettingB, -1);
}

// The purge gets here when its first load returns kMissing, the create when existsFlag is still 0
// after FileExists. The line is upper-cased before it is split, so x.scr shows as X.SCR.
TEST(RunUtility, MissingFilesLeadToTheCreateFirstMessage) {
  for (const char* line : {"x.scr /purge:07", "X.SCR /CREATE"}) {
    testing::TestDoor t;
    EXPECT_EQ(RunUtility(t.door, {}, line), 0) << line;
    EXPECT_EQ(t.console.screen,
              "Before you can use X\n"
              "you must create the X.SCR file\n"
              "(ie. X X.CFG /LOCAL).\n")
        << line;
    EXPECT_EQ(t.clock.pauses, std::vector<double>{4.0});
    EXPECT_TRUE(t.files.files.empty());
  }
}

TEST(RunUtility, OddWordsDoNothingAndShowNothing) {
  for (const char* line : {"/CREATE", "X.SCR /PURGE:", "X.SCR /FOO"}) {
    testing::TestDoor t;
    EXPECT_EQ(RunUtility(t.door, {}, line), 0);
    EXPECT_EQ(t.console.screen, "");
  }
}

TEST(RunUtility, ARefusedSettingStopsBeforeAnything) {
  testing::TestDoor t;
  EXPECT_EQ(RunUtility(t.door, {{"MQUTIL_SHARE_MODE", "on"}}, ""),
            kSettingRefusedStatus);
  EXPECT_EQ(t.console.screen, "");
  EXPECT_NE(t.console.local.find("MQUTIL_SHARE_MODE"), std::string::npos);
}

TEST(RunUtility, AShortNameIsReportedAsAFailure) {
  testing::TestDoor t;
  int status = RunUtility(t.door, {}, "A /PURGE:07");
  EXPECT_EQ(t.console.screen.substr(0, 15), "Unknown error.\n");
  EXPECT_EQ(status, 5);
}

// /FOO starts neither a create nor a purge, but Dispatch still fills empty units; laps stays
// because LibraryInit has run by then.
TEST(RunUtility, UnitsGetTheirDefault) {
  testing::TestDoor t;
  RunUtility(t.door, {}, "X /FOO");
  EXPECT_EQ(t.block.units, "points");
  testing::TestDoor u;
  RunUtility(u.door, {{"MQUTIL_UNITS", "laps"}}, "X /FOO");
  EXPECT_EQ(u.block.units, "laps");
}

}  // namespace
}  // namespace mq
