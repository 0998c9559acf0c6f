/*
 * Builds the four centred sentences about the current and the prior leader. LeaderSentencesOf
 * fetches both leaders as views into the list and joins each with the units into a new string.
 * CentredLine then puts the blanks in front, so the finished sentences no longer depend on the
 * list.
 */
#include "bulletins/leaders.h"

#include <algorithm>

#include "doorlib/numbers.h"
#include "doorlib/text.h"

namespace mq {

std::string CentredLine(std::string_view text) {
  // The size becomes a double before the subtraction, so 81 characters give -0.5 rather than a
  // huge unsigned number, and max turns that into no blanks.
  double blanks = RoundHalf((80.0 - static_cast<double>(text.size())) / 2.0);
  return std::string(static_cast<size_t>(std::max(0.0, blanks)), ' ') +
         std::string(text);
}

Leader CurrentLeaderOf(const ScoreFile& list) {
  const EntryRecord& leader = list.At(1);
  return {leader.Name(), leader.Score()};
}

Leader PriorLeaderOf(const ScoreFile& list) {
  std::string_view prior = list.priorLeaderRecord;
  // Positions count from 1, and a missing comma gives 0. In "730,Zorba,," the commas are at 4 and
  // 10, so the name is 5 characters from 5 and the score the first 3. In "5,Only" the second is 0,
  // which makes the name's count -3 and the name empty.
  long firstComma = FindChar(prior, ',');
  long secondComma = FindChar(prior, ',', firstComma + 1);
  return {TakeChars(prior, firstComma + 1, secondComma - firstComma - 1),
          TakeChars(prior, 1, firstComma - 1)};
}

LeaderSentences LeaderSentencesOf(const ScoreFile& list,
                                  const ListSettings& settings) {
  const std::string kind = KindWord(settings.listType);
  const std::string& units = settings.units;
  auto withScore = [&](const Leader& leader) {
    return std::string(leader.name) + " with " + std::string(leader.score) +
           " " + units + ".";
  };
  return {
      CentredLine("The current" + kind + " leader is"),
      CentredLine(withScore(CurrentLeaderOf(list))),
      CentredLine("The" + kind + " leader for " +
                  list.header.period.priorPeriodStart.Text() + " to " +
                  list.header.period.priorPeriodEnd.Text() + " was"),
      CentredLine(withScore(PriorLeaderOf(list))),
  };
}

}  // namespace mq
