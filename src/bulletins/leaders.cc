#include "bulletins/leaders.h"

#include <algorithm>

#include "doorlib/numbers.h"
#include "doorlib/text.h"

namespace mq {

std::string CentredLine(std::string_view text) {
  double blanks = RoundHalf((80.0 - static_cast<double>(text.size())) / 2.0);
  return std::string(static_cast<size_t>(std::max(0.0, blanks)), ' ') +
         std::string(text);
}

LeaderSentences LeaderSentencesOf(const ScoreFile& list,
                                  const ListSettings& settings) {
  const std::string kind = KindWord(settings.listType);
  const std::string& units = settings.units;
  const EntryRecord& leader = list.At(1);
  std::string_view prior = list.priorLeaderRecord;
  long firstComma = FindChar(prior, ',');
  long secondComma = FindChar(prior, ',', firstComma + 1);
  std::string_view priorScore = TakeChars(prior, 1, firstComma - 1);
  std::string_view priorName =
      TakeChars(prior, firstComma + 1, secondComma - firstComma - 1);
  auto withScore = [&](std::string_view name, std::string_view score) {
    return std::string(name) + " with " + std::string(score) + " " + units +
           ".";
  };
  return {
      CentredLine("The current" + kind + " leader is"),
      CentredLine(withScore(leader.Name(), leader.Score())),
      CentredLine("The" + kind + " leader for " +
                  list.header.period.priorPeriodStart.Text() + " to " +
                  list.header.period.priorPeriodEnd.Text() + " was"),
      CentredLine(withScore(priorName, priorScore)),
  };
}

}  // namespace mq
