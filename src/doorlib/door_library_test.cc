/*
 * Runs the library on testing::TestDoor, whose clock, console and files are set up by each test
 * and examined afterwards. The operations pass their values through the shared block, so a test
 * typically fills block fields, makes a call and then checks the fields or the recorded screen.
 * Each test builds its own TestDoor, so no state passes from one to the next.
 */
#include "doorlib/door_library.h"

#include <gtest/gtest.h>

#include "doorlib/day_number.h"
#include "doorlib/failure.h"
#include "doorlib/testing/test_door.h"

namespace mq {
namespace {

TEST(DoorLibrary, LibraryInitSuppliesClockValuesAndFixedTexts) {
  testing::TestDoor t;
  // The one-digit month, hour and minute make missing zero padding show up in the texts.
  t.clock.now = {2026, 2, 14, 9, 5, 30};
  t.door.LibraryInit({});
  EXPECT_EQ(t.block.todayDayNumber, DayNumberOf(2026, 2, 14));
  EXPECT_EQ(t.block.timeText, "09:05");
  EXPECT_EQ(t.block.escapeText, "\x1b");
  EXPECT_EQ(t.block.doorSplitMode, 0);
  EXPECT_EQ(t.door.SystemDate(), "02-14-2026");
}

TEST(DoorLibrary, ShowLineAndShowTextEmptyPendingText) {
  testing::TestDoor t;
  t.block.pendingText = "Question? ";
  t.block.textColour = 2;
  t.door.ShowText();
  EXPECT_EQ(t.block.pendingText, "");
  t.block.pendingText = "rest";
  t.door.ShowLine();
  // The call before it emptied pendingText, so this one adds a line end only.
  t.door.ShowLine();  // an empty line
  EXPECT_EQ(t.console.screen, "Question? rest\n\n");
  EXPECT_EQ(t.console.pieces.front().second, 2);
}

TEST(DoorLibrary, ReadKeysUpperCasesAndCutsReadLineKeepsCase) {
  testing::TestDoor t;
  // One answer is used up by each read, in this order. The first is longer than the single key
  // asked for, so it is cut to "n" before being upper-cased.
  t.console.answers = {"nv", "", "c:\\Bbs\\Scores.asc"};
  t.door.ReadKeys(1);
  EXPECT_EQ(t.block.inputText, "N");
  t.door.ReadKeys(2);
  EXPECT_EQ(t.block.inputText, "");
  t.door.ReadLine();
  EXPECT_EQ(t.block.inputText, "c:\\Bbs\\Scores.asc");
}

TEST(DoorLibrary, EndOfInputIsInputPastEndOfFile) {
  testing::TestDoor t;
  // The unary plus turns each lambda into a plain function pointer. Two lambdas have different
  // types, and the braced list needs one common type.
  for (auto read : {+[](DoorLibrary& d) { d.ReadKeys(2); },
                    +[](DoorLibrary& d) { d.ReadLine(); }}) {
    try {
      read(t.door);
      // Reached only when the read returns normally, which it must not do with no answers
      // supplied.
      ADD_FAILURE();
    } catch (const Failure& failure) {
      EXPECT_EQ(failure.code, code::kInputPastEnd);
    }
  }
}

TEST(DoorLibrary, DayNumbersAndDatesRoundTripThroughTheBlock) {
  testing::TestDoor t;
  t.block.dateMonth = 2;
  t.block.dateDay = 20;
  t.block.dateYear = 2024;
  t.door.DateToDayNumber();
  // 2024 is a leap year: nine days lead from 20 February to the 29th, and the tenth to 1 March.
  t.block.dayNumber += 10;
  t.door.DayNumberToDate();
  EXPECT_EQ(t.block.dateMonth, 3);
  EXPECT_EQ(t.block.dateDay, 1);
  EXPECT_EQ(t.block.dateYear, 2024);
}

TEST(DoorLibrary, ADateWhoseYearDoesNotFitSixteenBitsIsAFailure) {
  testing::TestDoor t;
  t.block.dayNumber = 4e7;
  EXPECT_THROW(t.door.DayNumberToDate(), Failure);
  // The first day of the first year past 32767, the largest 16-bit value.
  t.block.dayNumber = DayNumberOf(32768, 1, 1);
  EXPECT_THROW(t.door.DayNumberToDate(), Failure);
}

TEST(DoorLibrary, FileExistsLooksAtTheNameUpToItsNul) {
  testing::TestDoor t;
  t.files.files["SCORES.SCR"] = "";
  int16_t flag = 0;
  // The stored key has no NUL, so the file is found only if the name is cut before the lookup.
  t.door.FileExists(std::string("SCORES.SCR") + '\0', flag);
  EXPECT_EQ(flag, -1);
  t.door.FileExists(std::string("OTHER.SCR") + '\0', flag);
  EXPECT_EQ(flag, 0);
}

TEST(DoorLibrary, PauseWaitsPauseSecondsAndSkipLinesGivesEmptyLines) {
  testing::TestDoor t;
  t.block.pauseSeconds = 4.0;
  t.door.Pause();
  EXPECT_EQ(t.clock.pauses, std::vector<double>{4.0});
  t.door.SkipLines(2);
  EXPECT_EQ(t.console.screen, "\n\n");
}

TEST(DoorLibrary, FatalExitGivesTheCodeAsStatus) {
  testing::TestDoor t;
  // The first three codes pass through unchanged; the last three lie below and above 1 to 255.
  for (auto [failureCode, status] :
       {std::pair{53, 53}, {70, 70}, {6, 6}, {0, 255}, {-1, 255}, {300, 255}}) {
    t.block.expectedError = static_cast<int16_t>(failureCode);
    EXPECT_EQ(t.door.FatalExit(), status) << failureCode;
  }
}

}  // namespace
}  // namespace mq
