#include "frame/report.h"

#include <gtest/gtest.h>

#include "doorlib/testing/test_door.h"

namespace mq {
namespace {

TEST(ReportFailure, ThreeLinesThenTheCodeAsStatus) {
  testing::TestDoor t;
  t.block.programTitle = "Marquil Utility";
  t.block.consoleActive = 1;
  t.block.textColour = 12;
  int status = ReportFailure(t.door, Failure{53, 30});
  EXPECT_EQ(t.console.screen,
            "File not found.\n"
            "Please notify SysOp: Program failure in Main Module of Marquil "
            "Utility.\n"
            "Error # 53 in line 30.\n");
  EXPECT_EQ(t.console.pieces.front().second, 12);  // the colour set last
  EXPECT_EQ(status, 53);
  EXPECT_EQ(t.block.expectedError, 53);
  EXPECT_EQ(t.block.retryCount, -1);
}

TEST(ReportFailure, EachCodeHasItsMessage) {
  struct Case {
    int16_t code;
    const char* message;
  } cases[] = {
      {53, "File not found."},
      {54, "Bad file mode or file not open."},
      {57, "Comm Port I/O Error."},
      {61, "Disk is full!"},
      {62, "Input past end of file."},
      {63, "Bad record number."},
      {64, "Bad file name specified."},
      {70, "Permission denied."},
      {75, "Path/File access error."},
      {76, "Path not found."},
      {6, "Unknown error."},
      {5, "Unknown error."},
  };
  for (const Case& c : cases) {
    testing::TestDoor t;
    ReportFailure(t.door, Failure{c.code, 1});
    EXPECT_EQ(t.console.screen.substr(0, t.console.screen.find('\n')),
              c.message);
  }
}

TEST(ReportFailure, WithoutTheConsoleTheLinesGoStraightToTheLocalScreen) {
  testing::TestDoor t;
  t.block.consoleActive = 0;
  t.block.programTitle = "Marquil Utility";
  ReportFailure(t.door, Failure{70, 412});
  EXPECT_EQ(t.console.screen, "");
  EXPECT_EQ(t.console.local,
            "Permission denied.\n"
            "Please notify SysOp: Program failure in Main Module of Marquil "
            "Utility.\n"
            "Error # 70 in line 412.\n");
  EXPECT_EQ(t.block.pendingText, "");
}

TEST(ReportFailure, StartsOnALineOfItsOwnAfterAnOpenPrompt) {
  testing::TestDoor t;
  t.block.pendingText = "Question (Y/n)? ";
  t.door.ShowText();
  ReportFailure(t.door, Failure{62, 9});
  EXPECT_EQ(t.console.screen.substr(0, 33),
            "Question (Y/n)? \nInput past end o");
}

}  // namespace
}  // namespace mq
