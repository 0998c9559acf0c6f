/*
 * Drives a door against a TestMachine and compares what the console and clock recorded with the
 * expected output. Input is scripted by filling console.answers before the reads, which use the
 * answers up in order. The console's record has three views: screen is the running text, pieces
 * pairs a text with its colour, and local is what was shown on the local side.
 */
#include "doorlib/door.h"

#include <gtest/gtest.h>

#include "doorlib/testing/failure_code.h"
#include "doorlib/testing/test_machine.h"
#include "doorlib/text.h"

namespace mq {
namespace {

TEST(Door, ShowLineEndsTheLineAndShowTextLeavesItOpen) {
  testing::TestMachine t;
  t.door.ShowText("Question? ", 2);
  t.door.ShowLine("rest", 3);
  t.door.ShowLine();  // an empty line
  t.door.ShowLine("", 5);
  EXPECT_EQ(t.console.screen, "Question? rest\n\n\n");
  // Line ends and empty texts add no piece, so the colour 5 of the empty line leaves no trace.
  EXPECT_EQ(t.console.pieces, (std::vector<std::pair<std::string, int>>{
                                  {"Question? ", 2}, {"rest", 3}}));
}

TEST(Door, ReadKeysUpperCasesAndReadLineKeepsTheCase) {
  testing::TestMachine t;
  t.console.answers = {"nv", "", "c:\\Bbs\\Scores.asc"};
  EXPECT_EQ(t.door.ReadKeys(1), "N");
  // An empty answer is a valid result and must stay distinct from the end of input, which fails.
  EXPECT_EQ(t.door.ReadKeys(2), "");
  EXPECT_EQ(t.door.ReadLine(), "c:\\Bbs\\Scores.asc");
}

TEST(Door, TheEndOfInputIsInputPastEndOfFile) {
  testing::TestMachine t;
  EXPECT_EQ(testing::FailureCode([&] { t.door.ReadKeys(2); }),
            code::kInputPastEnd);
  EXPECT_EQ(testing::FailureCode([&] { t.door.ReadLine(); }),
            code::kInputPastEnd);
}

TEST(Door, AReportLineStartsOnALineOfItsOwnInTheColourShownLast) {
  testing::TestMachine t;
  t.door.ShowText("Question (Y/n)? ", 12);
  t.door.ShowReportLine("Input past end of file.", true);
  t.door.ShowReportLine("second", true);
  // The open question is ended first; "second" follows a finished line, so no blank line comes
  // between.
  EXPECT_EQ(t.console.screen,
            "Question (Y/n)? \nInput past end of file.\nsecond\n");
  EXPECT_EQ(t.console.pieces.back().second, 12);
  t.door.ShowReportLine("local", false);
  EXPECT_EQ(t.console.local, "local\n");
}

// Every byte value at each place of a line longer than the eight bytes
// looked at together: a control character anywhere is shown as
// VisibleText shows it, and every other byte as it is, on the screen and
// locally.
TEST(Door, AControlCharacterAnywhereInALineIsShownVisibly) {
  // Seventeen bytes make two groups of eight and one left over, so positions 0 to 7, 8 to 15 and
  // 16 are covered.
  for (size_t at = 0; at < 17; ++at) {
    for (int byte = 0; byte < 256; ++byte) {
      std::string line(17, 'a');
      line[at] = static_cast<char>(byte);
      testing::TestMachine t;
      t.door.ShowLine(line, 7);
      t.door.ShowLocal(line);
      EXPECT_EQ(t.console.screen, VisibleText(line) + "\n")
          << at << " " << byte;
      EXPECT_EQ(t.console.local, VisibleText(line) + "\n") << at << " " << byte;
    }
  }
}

TEST(Door, PausesTheDateAndTheTimeOfDay) {
  testing::TestMachine t;
  t.door.Pause(4.0);
  EXPECT_EQ(t.clock.pauses, std::vector<double>{4.0});
  LocalTime time{2026, 2, 4, 9, 5, 30, {}};
  EXPECT_EQ(DateOf(time), Date::Of(2026, 2, 4));
  EXPECT_EQ(TimeText(time), "09:05");
  EXPECT_EQ(Iso8601Text(time), "2026-02-04T09:05:30");
  time.utcOffsetMinutes = 60;
  EXPECT_EQ(Iso8601Text(time), "2026-02-04T09:05:30+01:00");
  time.utcOffsetMinutes = -(9 * 60 + 30);
  EXPECT_EQ(Iso8601Text(time), "2026-02-04T09:05:30-09:30");
  // An offset of zero is written as +00:00, unlike an unset one, which adds nothing to the text.
  time.utcOffsetMinutes = 0;
  EXPECT_EQ(Iso8601Text(time), "2026-02-04T09:05:30+00:00");
}

}  // namespace
}  // namespace mq
