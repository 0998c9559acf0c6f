/*
 * Checks the composed title, column, rule and closing lines against text worked out by hand. Each
 * test goes through one helper that fills only the settings passed to it and leaves the rest at
 * their defaults. The cases sit on both sides of the point where the numbered title gives way to
 * the centred one, and at the widths where names are cut.
 */
#include "bulletins/headings.h"

#include <gtest/gtest.h>

namespace mq {
namespace {

BulletinHeadings Build(const std::string& displayName, ListType type,
                       const std::string& bulletinNumberText,
                       int16_t extras = 0,
                       std::array<std::string, 3> names = {}) {
  ListSettings settings;
  settings.listType = type;
  settings.extraFieldCount = extras;
  for (size_t k = 0; k < 3; ++k) settings.columns[k].name = names[k];
  return BuildBulletinHeadings(displayName, settings, bulletinNumberText);
}

// The lengths are 11, 11 and 2, and the fixed pieces take 28, so the middle run gets 79 - 28 - 24
// = 27.
TEST(BuildBulletinHeadings, NumberedTitle) {
  BulletinHeadings h = Build("Comet Rally", ListType::kHighScore, " 7");
  EXPECT_EQ(h.titleLine,
            "=====[ COMET RALLY SCOREBOARD ]==========================="
            "[ BULLETIN # 7 ]=====");
  EXPECT_EQ(h.closingLine, "");
}

// 31 + 17 + 3 = 51 is over 47. Each side gets 38 - 48 / 2 = 14, which makes 80 characters, so the
// cut to 79 takes one "=" from the right.
TEST(BuildBulletinHeadings, CentredTitleKeepsTheNamesCase) {
  BulletinHeadings h =
      Build("Tales of the Sunken Moon Temple", ListType::kLadder, " 12");
  EXPECT_EQ(h.titleLine,
            std::string(14, '=') +
                "[ Tales of the Sunken Moon Temple CHALLENGE LADDER ]" +
                std::string(13, '='));
  EXPECT_EQ(h.closingLine, std::string(79, '='));
}

TEST(BuildBulletinHeadings, LayoutBoundaryAndLengths) {
  // " SCOREBOARD" is 11 and " 0" is 2: a 34-character name makes 47.
  for (size_t length : {1, 10, 33, 34, 35, 36, 50, 63, 64, 65, 66, 90, 200}) {
    // A 64-character name is the longest kept whole: 75 with the title word, plus two brackets and
    // two blanks, is 79 with no "=" left.
    BulletinHeadings h =
        Build(std::string(length, 'a'), ListType::kTwoColumn, " 0");
    EXPECT_EQ(h.titleLine.size(), 79u) << length;
    bool numbered = length <= 34;
    EXPECT_EQ(h.closingLine.empty(), numbered) << length;
    if (numbered) {
      EXPECT_EQ(h.titleLine.substr(7, length), std::string(length, 'A'));
      // The closing part is 21 characters long, so it starts at 79 - 21 = 58 whatever the name's
      // length.
      EXPECT_EQ(h.titleLine.substr(58), "[ BULLETIN # 0 ]=====");
    }
    if (length == 34) {
      // At the limit of 47 the middle run is down to 51 - 47 = 4.
      EXPECT_NE(h.titleLine.find("]====["), std::string::npos);
    }
    // Both brackets always stand, in order, with nothing negative.
    size_t open = h.titleLine.find('[');
    size_t close = h.titleLine.find(']');
    EXPECT_LT(open, close) << length;
    EXPECT_NE(close, std::string::npos) << length;
  }
}

TEST(BuildBulletinHeadings, AnOddLengthCentresWithEqualRuns) {
  // L = 51: m = 12.5, taken as 12.
  BulletinHeadings h = Build(std::string(40, 'x'), ListType::kHighScore, " 0");
  EXPECT_EQ(h.titleLine, std::string(12, '=') + "[ " + std::string(40, 'x') +
                             " SCOREBOARD ]" + std::string(12, '='));
}

TEST(BuildBulletinHeadings, ColumnAndRuleLines) {
  struct Case {
    int16_t extras;
    // A name that fills its field touches its neighbour, and the twelfth character of
    // "TwelveCharsX" is dropped.
    std::array<std::string, 3> names;
    std::string columnLine;
    size_t ruleDashes;
  } cases[] = {
      {0,
       {},
       std::string(18, ' ') + "No. Names" + std::string(29, ' ') + "Scores",
       44},
      {2,
       {"Kills", "Level"},
       std::string(6, ' ') + "No. Names" + std::string(29, ' ') + "Scores" +
           std::string(6, ' ') + "Kills" + std::string(6, ' ') + "Level",
       66},
      {3,
       {"ElevenChars", "TwelveCharsX", "c"},
       "No. Names" + std::string(29, ' ') + "Scores" + "ElevenChars" +
           "TwelveChars" + std::string(10, ' ') + "c",
       77},
  };
  for (const Case& c : cases) {
    BulletinHeadings h =
        Build("Comet Rally", ListType::kHighScore, " 7", c.extras, c.names);
    EXPECT_EQ(h.columnLine, c.columnLine) << c.extras;
    // The indent is what the dashes leave of the column line: 62 - 44 = 18, 72 - 66 = 6 and 77 -
    // 77 = 0.
    std::string indent(h.columnLine.size() - c.ruleDashes, ' ');
    EXPECT_EQ(h.ruleLine, indent + std::string(c.ruleDashes, '-'));
  }
}

TEST(BuildBulletinHeadings, ALowerCaseNameIsUpperCasedWhenNumbered) {
  // The minus sign takes the place of the leading blank, so the number text is still 2 long and
  // the bracket stays at 58.
  BulletinHeadings h = Build("comet rally", ListType::kHighScore, "-3");
  EXPECT_EQ(h.titleLine.substr(0, 31), "=====[ COMET RALLY SCOREBOARD ]");
  EXPECT_EQ(h.titleLine.substr(58), "[ BULLETIN #-3 ]=====");
}

}  // namespace
}  // namespace mq
