/*
 * Checks the leader sentences as exact strings, leading blanks included. ListLedBy makes a small
 * list from two comma-separated records, score first and then name, with a fixed prior period. The
 * tests pass it to LeaderSentencesOf with default or ladder settings and compare whole lines.
 */
#include "bulletins/leaders.h"

#include <gtest/gtest.h>

namespace mq {
namespace {

ScoreFile ListLedBy(const std::string& leader, const std::string& prior) {
  ScoreFile list;
  list.header.period.priorPeriodStart = HeaderDate::Read("02-01-2024");
  list.header.period.priorPeriodEnd = HeaderDate::Read("02-29-2024");
  list.priorLeaderRecord = prior;
  // With an empty leader no entries are set at all, so position 1 lies past the list's end.
  if (!leader.empty()) list.SetEntries({leader});
  return list;
}

TEST(LeaderSentences, CentredForAnEightyColumnScreen) {
  LeaderSentences s = LeaderSentencesOf(
      ListLedBy("95,PLAYER ONE,,,,0,,,,02-13-2024", "730,Zorba,,,,0,,,,x"),
      ListSettings{});
  EXPECT_EQ(s.currentLeaderLine,
            std::string(24, ' ') + "The current high score leader is");
  EXPECT_EQ(s.currentLeaderScoreLine,
            std::string(27, ' ') + "PLAYER ONE with 95 points.");
  // The sentence has 54 characters: (80 - 54) / 2 = 13 blanks.
  EXPECT_EQ(s.priorLeaderLine,
            std::string(13, ' ') +
                "The high score leader for 02-01-2024 to 02-29-2024 was");
  EXPECT_EQ(s.priorLeaderScoreLine,
            std::string(29, ' ') + "Zorba with 730 points.");
}

TEST(LeaderSentences, KindWordUnitsAndOddLengths) {
  ListSettings ladder;
  ladder.listType = ListType::kLadder;
  ladder.units = "laps";
  LeaderSentences s =
      LeaderSentencesOf(ListLedBy("1,A,,,,0,,,,x", "2,B,,,,0,,,,x"), ladder);
  // 38 characters: 21 blanks; 14: 33.
  EXPECT_EQ(s.currentLeaderLine,
            std::string(21, ' ') + "The current challenge ladder leader is");
  EXPECT_EQ(s.currentLeaderScoreLine, std::string(33, ' ') + "A with 1 laps.");
  // One character past the screen's width the blanks come out below zero and are clamped to none.
  EXPECT_EQ(CentredLine(std::string(81, 'x')), std::string(81, 'x'));
}

TEST(LeaderSentences, EmptySlotsGiveEmptyNamesAndScores) {
  LeaderSentences s = LeaderSentencesOf(ListLedBy("", ""), ListSettings{});
  EXPECT_EQ(s.currentLeaderScoreLine, std::string(33, ' ') + " with  points.");
  EXPECT_EQ(s.priorLeaderScoreLine, std::string(33, ' ') + " with  points.");
  LeaderSentences one =
      LeaderSentencesOf(ListLedBy("", "5,Only"), ListSettings{});
  // 15 characters leave 32.5 blanks, which become 32. One comma is enough to find the score, but
  // the name needs the second.
  EXPECT_EQ(one.priorLeaderScoreLine, std::string(32, ' ') + " with 5 points.");
}

}  // namespace
}  // namespace mq
