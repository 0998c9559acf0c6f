/*
 * Runs ReportFailure on a fresh TestMachine and compares the text that reaches the console or the
 * local screen, and in two tests the returned status, with literals. Each failure comes from
 * FailureOf with a made-up source place, so the expected line numbers stay put when this file is
 * edited.
 */
#include "frame/report.h"

#include <gtest/gtest.h>

#include "doorlib/testing/test_machine.h"

namespace mq {
namespace {

Failure FailureOf(int16_t code, unsigned line) {
  // The empty second argument names no file, so the report ends after its third line unless a test
  // fills in file or notes.
  return Failure::Of(code, {}, {"x.cc", line});
}

TEST(ReportFailure, ThreeLinesThenTheCodeAsStatus) {
  testing::TestMachine t;
  t.door.ShowLine("Purging", 12);
  int status = ReportFailure(t.door, true, FailureOf(53, 30));
  EXPECT_EQ(t.console.screen,
            "Purging\n"
            "File not found.\n"
            "Please notify SysOp: Program failure in Main Module of Marquil "
            "Utility.\n"
            "Error # 53 in line 30.\n");
  EXPECT_EQ(t.console.pieces.back().second, 12);  // the colour set last
  EXPECT_EQ(status, 53);
}

TEST(ReportFailure, EachCodeHasItsMessageAndItsStatus) {
  // Codes 6 and 5 share the fallback message but keep their own status. Codes 0, 300 and -1 lie
  // outside 1 to 255 and give 255: passed on as it is, 0 would read as success, and 300 would
  // reach a POSIX parent as 44 (300 - 256).
  struct Case {
    int16_t code;
    const char* message;
    int status;
  } cases[] = {
      {53, "File not found.", 53},
      {54, "Bad file mode or file not open.", 54},
      {57, "Comm Port I/O Error.", 57},
      {61, "Disk is full!", 61},
      {62, "Input past end of file.", 62},
      {63, "Bad record number.", 63},
      {64, "Bad file name specified.", 64},
      {70, "Permission denied.", 70},
      {75, "Path/File access error.", 75},
      {76, "Path not found.", 76},
      {6, "Unknown error.", 6},
      {5, "Unknown error.", 5},
      {0, "Unknown error.", 255},
      {300, "Unknown error.", 255},
      {-1, "Unknown error.", 255},
  };
  for (const Case& c : cases) {
    // A new machine for each case, since on a shared one the first screen line would stay that of
    // code 53.
    testing::TestMachine t;
    EXPECT_EQ(ReportFailure(t.door, true, FailureOf(c.code, 1)), c.status);
    EXPECT_EQ(t.console.screen.substr(0, t.console.screen.find('\n')),
              c.message);
  }
}

TEST(ReportFailure, TheFileAndNotesFollowTheThreeLines) {
  testing::TestMachine t;
  Failure failure = FailureOf(57, 9);
  failure.file = {"SCORES.SCR", "/bbs/SCORES.SCR"};
  failure.notes = {"SCORES.SCR is in place, but may not be on disk yet.",
                   "Not deleted: OLD.PLR"};
  ReportFailure(t.door, true, failure);
  // Without the searched text, find gives npos and substr throws, so a missing error line fails
  // the test too.
  EXPECT_EQ(t.console.screen.substr(t.console.screen.find("in line 9.\n")),
            "in line 9.\n"
            "The file: SCORES.SCR (/bbs/SCORES.SCR).\n"
            "SCORES.SCR is in place, but may not be on disk yet.\n"
            "Not deleted: OLD.PLR\n");
}

TEST(ReportFailure, WithoutTheConsoleTheLinesGoStraightToTheLocalScreen) {
  testing::TestMachine t;
  ReportFailure(t.door, false, FailureOf(70, 412));
  EXPECT_EQ(t.console.screen, "");
  EXPECT_EQ(t.console.local,
            "Permission denied.\n"
            "Please notify SysOp: Program failure in Main Module of Marquil "
            "Utility.\n"
            "Error # 70 in line 412.\n");
}

}  // namespace
}  // namespace mq
