// The four sentences that head every bulletin, each centred for an
// 80-column screen (preceded by (80 - its length) / 2 blanks, halves toward
// zero; a sentence of 80 characters or more gets none):
//   The current high score leader is
//   NAME with SCORE points.                (position 1)
//   The high score leader for START to END was
//   NAME with SCORE points.                (priorLeaderRecord)
// with the list's kind word and units. The prior leader's score and name
// are the texts before its first and second comma; a record with fewer
// commas gives empty texts there.
#pragma once

#include <string>
#include <string_view>

#include "scorefile/list_settings.h"
#include "scorefile/score_file.h"

namespace mq {

// A leader as the sentences name him.
struct Leader {
  std::string_view name;
  std::string_view score;
};
// The current period's: list position 1.
Leader CurrentLeaderOf(const ScoreFile& list);
// The prior period's: the texts before the first and the second comma of
// priorLeaderRecord.
Leader PriorLeaderOf(const ScoreFile& list);

struct LeaderSentences {
  std::string currentLeaderLine;
  std::string currentLeaderScoreLine;
  std::string priorLeaderLine;
  std::string priorLeaderScoreLine;
};

LeaderSentences LeaderSentencesOf(const ScoreFile& list,
                                  const ListSettings& settings);

std::string CentredLine(std::string_view text);

}  // namespace mq
