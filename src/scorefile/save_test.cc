/*
 * Checks what the save functions leave behind: the bytes of the file, the log of file operations
 * and the fields of the shared block. Each file test names the score file in a TestDoor's block
 * and writes through a FileChannel on its files. Two tests start with the text "old" and make the
 * lock or a write fail, then expect that text to remain.
 */
#include "scorefile/save.h"

#include <gtest/gtest.h>

#include "doorlib/file_channel.h"
#include "doorlib/testing/test_door.h"
#include "scorefile/score_file.h"
#include "scorefile/score_format.h"

namespace mq {
namespace {

// The third number, the entry count, is 0 here, so a test that wants entries has to set entryCount
// itself.
ScoreFile ExampleFile() {
  ScoreFile score;
  score.header = {99,           10,           0,           1, 1, 0, 0, 0, 30,
                  "07-15-2026", "06-15-2026", "05-16-2026"};
  score.asciiBulletinPath = "C:\\BBS\\COMET.ASC";
  score.ansiBulletinPath = "C:\\BBS\\COMET.ANS";
  score.priorLeaderRecord = "0,No Name,0,,,0,,,,06-15-2026";
  score.titleLine = "title";
  score.columnLine = "columns";
  score.ruleLine = "rule";
  score.closingLine = "";
  return score;
}

TEST(HeaderLine, NumbersBringTheirBlankDatesDoNot) {
  SharedBlock block;
  // The seventh number written is this 2, although the example header carries 0 in that place.
  block.extraFieldCount = 2;
  EXPECT_EQ(HeaderLine(ExampleFile().header, block),
            " 99, 10, 0, 1, 1, 0, 2, 0, 30,07-15-2026,06-15-2026,05-16-2026");
  ScoreFileHeader header;
  // The minus sign takes the place of the blank, which gives ",-1," and not ", -1,".
  header.entryCount = -1;
  EXPECT_EQ(HeaderLine(header, SharedBlock{}), " 0, 0,-1, 0, 0, 0, 0, 0, 0,,,");
}

TEST(CreateScoreFile, WritesEightLinesWithoutALock) {
  testing::TestDoor t;
  t.block.scoreFileName = "SCORES.SCR";
  // Starting from a value other than 0 makes the last check show that the run itself cleared it.
  t.block.expectedError = 53;
  FileChannel channel(t.files);
  CreateScoreFile(t.door, channel, ExampleFile(), "unused");
  EXPECT_EQ(
      t.files.files["SCORES.SCR"],
      " 99, 10, 0, 1, 1, 0, 0, 0, 30,07-15-2026,06-15-2026,05-16-2026\r\n"
      "C:\\BBS\\COMET.ASC\r\nC:\\BBS\\COMET.ANS\r\n"
      "0,No Name,0,,,0,,,,06-15-2026\r\ntitle\r\ncolumns\r\nrule\r\n\r\n");
  EXPECT_EQ(t.files.log, (std::vector<std::string>{"replace SCORES.SCR",
                                                   "commit SCORES.SCR"}));
  EXPECT_EQ(t.block.expectedError, 0);
}

TEST(SaveScoreFile, WritesEntriesOneToEntryCountOnly) {
  testing::TestDoor t;
  t.block.scoreFileName = "SCORES.SCR";
  ScoreFile score = ExampleFile();
  // With a count of 2 the elements 1 and 2 are written. The empty text at 0 and "filler" at 3 lie
  // outside the range and must stay out of the file.
  score.header.entryCount = 2;
  score.entries = {"", "1,A,,,,0,,,,01-01-2026", "2,B,x,y,,0,,,,01-02-2026",
                   "filler", ""};
  score.closingLine = std::string(79, '=');
  FileChannel channel(t.files);
  SaveScoreFile(t.door, channel, score);
  const std::string& file = t.files.files["SCORES.SCR"];
  EXPECT_NE(file.find("rule\r\n1,A,,,,0,,,,01-01-2026\r\n"
                      "2,B,x,y,,0,,,,01-02-2026\r\n" +
                      std::string(79, '=') + "\r\n"),
            std::string::npos);
  EXPECT_EQ(file.find("filler"), std::string::npos);
}

TEST(OpenScoreForWrite, UnderShareModeOneWaitsForTheLockAndHoldsItToTheEnd) {
  testing::TestDoor t;
  t.block.scoreFileName = "SCORES.SCR";
  t.block.shareMode = 1;
  // Two refusals cost two pauses of 3.0 and bring retryCount to 2; the third attempt gets the
  // lock.
  t.files.lockRefusals = 2;  // another node lets go after two attempts
  FileChannel channel(t.files);
  OpenScoreForWrite(t.door, channel);
  // The value 70 stays set while the file is open, and only the close brings it back to 0.
  EXPECT_EQ(t.block.expectedError, 70);
  EXPECT_EQ(t.block.retryCount, 2);
  EXPECT_EQ(t.clock.pauses, (std::vector<double>{3.0, 3.0}));
  channel.WriteLine("x");
  CloseScoreAfterWrite(t.door, channel);
  EXPECT_EQ(t.block.expectedError, 0);
  EXPECT_EQ(t.files.log, (std::vector<std::string>{
                             "replace SCORES.SCR", "lock refused SCORES.SCR",
                             "lock refused SCORES.SCR", "lock SCORES.SCR",
                             "commit SCORES.SCR"}));
}

TEST(OpenScoreForWrite, ALockThatNeverFreesEndsWithTheFileUnchanged) {
  testing::TestDoor t;
  t.block.scoreFileName = "SCORES.SCR";
  t.block.shareMode = 1;
  t.files.files["SCORES.SCR"] = "old";
  // The refusals outlast all 50 pauses, after which the open gives up with kPermissionDenied and
  // no line has been written.
  t.files.lockRefusals = -1;
  try {
    // The channel lives inside the try block, so it is already destroyed when the file's content
    // is checked.
    FileChannel channel(t.files);
    CreateScoreFile(t.door, channel, ExampleFile(), "");
    ADD_FAILURE();
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.code, code::kPermissionDenied);
  }
  EXPECT_EQ(t.clock.pauses.size(), 50u);
  EXPECT_EQ(t.files.files["SCORES.SCR"], "old");
}

TEST(CreateScoreFile, AWriteThatFailsHalfWayLeavesTheOldFile) {
  testing::TestDoor t;
  t.block.scoreFileName = "SCORES.SCR";
  t.files.files["SCORES.SCR"] = "old";
  t.files.writeFailsAfter = 10;
  try {
    FileChannel channel(t.files);
    CreateScoreFile(t.door, channel, ExampleFile(), "");
    // Reached only when nothing was thrown; without it a save that wrongly succeeded would skip
    // the check of the code.
    ADD_FAILURE();
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.code, code::kDiskFull);
  }
  EXPECT_EQ(t.files.files["SCORES.SCR"], "old");
}

}  // namespace
}  // namespace mq
