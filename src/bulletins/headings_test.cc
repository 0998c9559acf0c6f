#include "bulletins/headings.h"

#include <gtest/gtest.h>

#include "doorlib/shared_block.h"
#include "scorefile/definition.h"
#include "scorefile/score_file.h"

namespace mq {
namespace {

struct Headings {
  SharedBlock block;
  Templates templates;
  ScoreFile score;

  Headings(const std::string& displayName, int16_t listType) {
    templates.displayName = displayName;
    templates.blankRecord = "0,No Name,,,,0,,,,02-14-2026";
    block.listType = listType;
    block.kindWord = listType == 3 ? " challenge ladder" : " high score";
  }
  const ScoreFile& Build(const std::string& bulletinNumberText) {
    BuildBulletinHeadings(block, templates, bulletinNumberText, score);
    return score;
  }
};

TEST(BuildBulletinHeadings, NumberedTitle) {
  Headings h("Comet Rally", 1);
  const ScoreFile& score = h.Build(" 7");
  EXPECT_EQ(score.titleLine,
            "=====[ COMET RALLY SCOREBOARD ]==========================="
            "[ BULLETIN # 7 ]=====");
  EXPECT_EQ(score.closingLine, "");
  EXPECT_EQ(score.priorLeaderRecord, h.templates.blankRecord);
}

TEST(BuildBulletinHeadings, CentredTitleKeepsTheNamesCase) {
  Headings h("Tales of the Sunken Moon Temple", 3);
  const ScoreFile& score = h.Build(" 12");
  EXPECT_EQ(score.titleLine,
            std::string(14, '=') +
                "[ Tales of the Sunken Moon Temple CHALLENGE LADDER ]" +
                std::string(13, '='));
  EXPECT_EQ(score.closingLine, std::string(79, '='));
  EXPECT_EQ(h.block.kindWord, " challenge ladder");
}

TEST(BuildBulletinHeadings, LayoutBoundaryAndLengths) {
  // " SCOREBOARD" is 11 and " 0" is 2: a 34-character name makes 47.
  for (size_t length : {1, 10, 33, 34, 35, 36, 50, 63, 64, 65, 66, 90, 200}) {
    Headings h(std::string(length, 'a'), 1);
    const ScoreFile& score = h.Build(" 0");
    EXPECT_EQ(score.titleLine.size(), 79u) << length;
    bool numbered = length <= 34;
    EXPECT_EQ(score.closingLine.empty(), numbered) << length;
    if (numbered) {
      EXPECT_EQ(score.titleLine.substr(7, length), std::string(length, 'A'));
      EXPECT_EQ(score.titleLine.substr(58), "[ BULLETIN # 0 ]=====");
    }
    if (length == 34) {
      EXPECT_NE(score.titleLine.find("]====["), std::string::npos);
    }
    // Both brackets always stand, in order, with nothing negative.
    size_t open = score.titleLine.find('[');
    size_t close = score.titleLine.find(']');
    EXPECT_LT(open, close) << length;
    EXPECT_NE(close, std::string::npos) << length;
  }
}

TEST(BuildBulletinHeadings, AnOddLengthCentresWithEqualRuns) {
  Headings h(std::string(40, 'x'), 1);  // L = 51: m = 12.5, taken as 12
  const ScoreFile& score = h.Build(" 0");
  EXPECT_EQ(score.titleLine, std::string(12, '=') + "[ " +
                                 std::string(40, 'x') + " SCOREBOARD ]" +
                                 std::string(12, '='));
}

TEST(BuildBulletinHeadings, ColumnAndRuleLines) {
  struct Case {
    int16_t extras;
    std::array<std::string, 4> names;
    std::string columnLine;
    size_t ruleDashes;
  } cases[] = {
      {0,
       {},
       std::string(18, ' ') + "No. Names" + std::string(29, ' ') + "Scores",
       44},
      {2,
       {"", "Kills", "Level"},
       std::string(6, ' ') + "No. Names" + std::string(29, ' ') + "Scores" +
           std::string(6, ' ') + "Kills" + std::string(6, ' ') + "Level",
       66},
      {3,
       {"", "ElevenChars", "TwelveCharsX", "c"},
       "No. Names" + std::string(29, ' ') + "Scores" + "ElevenChars" +
           "TwelveChars" + std::string(10, ' ') + "c",
       77},
      {9,
       {"", "a", "b", "c"},  // more than three columns: three
       "No. Names" + std::string(29, ' ') + "Scores" + std::string(10, ' ') +
           "a" + std::string(10, ' ') + "b" + std::string(10, ' ') + "c",
       77},
      {-4,
       {},
       std::string(18, ' ') + "No. Names" + std::string(29, ' ') + "Scores",
       44},
  };
  for (const Case& c : cases) {
    Headings h("Comet Rally", 1);
    h.block.extraFieldCount = c.extras;
    h.block.extraFieldName = c.names;
    const ScoreFile& score = h.Build(" 7");
    EXPECT_EQ(score.columnLine, c.columnLine) << c.extras;
    std::string indent(score.columnLine.size() - c.ruleDashes, ' ');
    EXPECT_EQ(score.ruleLine, indent + std::string(c.ruleDashes, '-'));
    EXPECT_EQ(score.ruleLine.size(), score.columnLine.size());
  }
}

TEST(BuildBulletinHeadings, ALowerCaseNameIsUpperCasedWhenNumbered) {
  Headings h("comet rally", 1);
  EXPECT_EQ(h.Build("-3").titleLine.substr(0, 31),
            "=====[ COMET RALLY SCOREBOARD ]");
  EXPECT_EQ(h.score.titleLine.substr(58), "[ BULLETIN #-3 ]=====");
}

}  // namespace
}  // namespace mq
