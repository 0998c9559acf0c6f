#include "scorefile/entry_record.h"

#include <gtest/gtest.h>

#include "doorlib/shared_block.h"
#include "scorefile/score_file.h"

namespace mq {
namespace {

struct Splitter {
  SharedBlock block;
  SplitState split;
  ScoreFile score;

  Splitter() {
    block.kindWord = " high score";
    block.units = "points";
    score.entries.assign(12, "");
  }
  Splitter& At(int16_t position, std::string record) {
    score.entries[static_cast<size_t>(position)] = std::move(record);
    SplitEntry(block, split, score, position);
    return *this;
  }
};

TEST(SplitEntry, TakesTheBlankRecordApart) {
  Splitter s;
  s.split.currentLeaderLine = "unchanged";
  s.At(3, "0,No Name,0,0,,0,,,,03-15-2026");
  EXPECT_EQ(s.split.splitScore, "0");
  EXPECT_EQ(s.split.splitName, "No Name");
  EXPECT_EQ(s.block.splitExtra1, "0");
  EXPECT_EQ(s.block.splitExtra2, "0");
  EXPECT_EQ(s.block.splitExtra3, "");
  EXPECT_EQ(s.block.splitNumber, 0);
  EXPECT_EQ(s.block.splitFile, "");
  EXPECT_EQ(s.block.splitDate, "03-15-2026");
  EXPECT_EQ(s.split.rankLabel, " 3. ");
  EXPECT_EQ(s.split.currentLeaderLine, "unchanged");
  EXPECT_EQ(s.block.doorSplitName, "");  // the other set is untouched
}

TEST(SplitEntry, PositionOneBuildsTheCentredLeaderSentences) {
  Splitter s;
  s.score.header.priorPeriodStart = "02-01-2024";
  s.score.header.priorPeriodEnd = "02-29-2024";
  s.split.priorLeaderName = "Zorba";
  s.split.priorLeaderScore = "730";
  s.At(1, "95,PLAYER ONE,,,,0,,,,02-13-2024");
  EXPECT_EQ(s.split.currentLeaderLine,
            std::string(24, ' ') + "The current high score leader is");
  EXPECT_EQ(s.split.currentLeaderScoreLine,
            std::string(27, ' ') + "PLAYER ONE with 95 points.");
  EXPECT_EQ(s.split.priorLeaderLine,
            std::string(13, ' ') +
                "The high score leader for 02-01-2024 to 02-29-2024 was");
  EXPECT_EQ(s.split.priorLeaderScoreLine,
            std::string(29, ' ') + "Zorba with 730 points.");
  EXPECT_EQ(s.split.rankLabel, " 1. ");

  s.block.kindWord = "";  // 21 characters: 29.5 blanks, taken as 29
  s.At(1, "95,PLAYER ONE,,,,0,,,,02-13-2024");
  EXPECT_EQ(s.split.currentLeaderLine,
            std::string(29, ' ') + "The current leader is");
}

TEST(SplitEntry, ACommaInANameShiftsTheLaterFields) {
  Splitter s;
  s.At(2, "415,Quill, Lady,97,,,0,,,,02-10-2026");
  EXPECT_EQ(s.split.splitName, "Quill");
  EXPECT_EQ(s.block.splitExtra1, " Lady");
  EXPECT_EQ(s.block.splitDate, ",02-10-202");
}

TEST(SplitEntry, KeepsTheFirstNumberAndPlayerFileItMeets) {
  Splitter s;
  s.At(1, "1,A,,,,5,,,A.PLR,02-10-2026");
  s.At(2, "2,B,,,,6,,,B.PLR,02-11-2026");
  EXPECT_EQ(s.block.splitNumber, 5);
  EXPECT_EQ(s.block.splitFile, "A.PLR");
  EXPECT_EQ(s.block.splitDate, "02-11-2026");
  // A sixth field outside 16 bits leaves splitNumber as it was.
  Splitter t;
  t.At(1, "1,A,,,,99999,,,,02-10-2026");
  EXPECT_EQ(t.block.splitNumber, 0);
  t.At(2, "1,A,,,,7,,,,02-10-2026");
  EXPECT_EQ(t.block.splitNumber, 7);
}

TEST(SplitEntry, TakesTenCharactersAfterTheNinthComma) {
  Splitter s;
  s.At(1, "1,A,,,,0,,,,02-10-2026 and more,x");
  EXPECT_EQ(s.block.splitDate, "02-10-2026");
}

TEST(SplitEntry, RankLabelsAreFourCharacters) {
  Splitter s;
  for (auto [position, label] : {std::pair<int16_t, const char*>{7, " 7. "},
                                 {9, " 9. "},
                                 {10, "10. "},
                                 {11, "11. "}}) {
    s.At(position, "");
    EXPECT_EQ(s.split.rankLabel, label);
  }
}

TEST(SplitEntry, ARecordWithMissingCommasSplitsIntoEmptyFields) {
  struct Case {
    const char* record;
    const char* score;
    const char* name;
    const char* date;
  } cases[] = {
      // Searches after a failed one start at position 1 again.
      {"", "", "", ""},
      {"no commas at all", "", "", "no commas "},
      {"5,Name", "5", "", "Name"},
      {"5,Name,1,2,3", "5", "Name", "3"},
      {"5,Name,1,2,3,4,x,y", "5", "Name", "Name,1,2,3"},
  };
  for (const Case& c : cases) {
    Splitter s;
    s.At(1, c.record);
    EXPECT_EQ(s.split.splitScore, c.score) << c.record;
    EXPECT_EQ(s.split.splitName, c.name) << c.record;
    EXPECT_EQ(s.block.splitDate, c.date) << c.record;
  }
}

TEST(SplitEntry, TheDoorSideSetWhenTheDoorAsksForIt) {
  Splitter s;
  s.block.doorSplitMode = -1;
  s.split.rankLabel = "kept";
  s.At(1, "12.5,Zorba,1,2,3,4,,,Z.PLR,02-13-2026");
  EXPECT_DOUBLE_EQ(s.block.doorSplitScore, 12.5);
  EXPECT_EQ(s.block.doorSplitName, "Zorba");
  EXPECT_EQ(s.block.doorSplitExtra3, "3");
  EXPECT_EQ(s.block.doorSplitNumber, 4);
  EXPECT_EQ(s.block.doorSplitFile, "Z.PLR");
  EXPECT_EQ(s.block.doorSplitDate, "02-13-2026");
  EXPECT_EQ(s.split.rankLabel, "kept");
  EXPECT_EQ(s.split.splitName, "");
}

TEST(SplitLeaders, TakesThePriorLeaderThenSplitsPositionOne) {
  Splitter s;
  s.score.priorLeaderRecord = "0,No Name,0,,,0,,,,01-20-2026";
  s.score.entries[1] = "730,Zorba,212,,,0,,,,02-13-2026";
  SplitLeaders(s.block, s.split, s.score);
  EXPECT_EQ(s.split.priorLeaderScore, "0");
  EXPECT_EQ(s.split.priorLeaderName, "No Name");
  EXPECT_EQ(s.split.priorLeaderScoreLine,
            std::string(29, ' ') + "No Name with 0 points.");
  s.score.priorLeaderRecord = "";  // an empty slot's record
  SplitLeaders(s.block, s.split, s.score);
  EXPECT_EQ(s.split.priorLeaderName, "");
  EXPECT_EQ(s.split.priorLeaderScoreLine,
            std::string(33, ' ') + " with  points.");
}

}  // namespace
}  // namespace mq
