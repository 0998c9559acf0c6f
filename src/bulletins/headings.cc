#include "bulletins/headings.h"

#include <algorithm>

#include "doorlib/numbers.h"
#include "doorlib/shared_block.h"
#include "doorlib/text.h"
#include "scorefile/definition.h"
#include "scorefile/score_file.h"

namespace mq {
namespace {

std::string Run(long count, char c) {
  return std::string(static_cast<size_t>(std::max(0L, count)), c);
}

}  // namespace

void BuildBulletinHeadings(const SharedBlock& block, const Templates& templates,
                           const std::string& bulletinNumberText,
                           ScoreFile& score) {
  score.priorLeaderRecord = templates.blankRecord;

  std::string titleWord = block.listType == 3 ? block.kindWord : " SCOREBOARD";
  UpperText(titleWord);
  std::string name = templates.displayName;
  long n = static_cast<long>(name.size());
  long w = static_cast<long>(titleWord.size());
  long b = static_cast<long>(bulletinNumberText.size());
  if (n + b < 48 - w) {
    score.titleLine = "=====[ " + name + titleWord + " ]" +
                      Run(51 - (n + w + b), '=') + "[ BULLETIN #" +
                      bulletinNumberText + " ]=====";
    UpperText(score.titleLine);
    score.closingLine.clear();
  } else {
    constexpr long kLongestCentred = 75;
    if (n + w > kLongestCentred) {
      name.resize(static_cast<size_t>(std::max(0L, kLongestCentred - w)));
    }
    long length = static_cast<long>(name.size()) + w;
    long m = static_cast<long>(RoundHalf(38.0f - length * 0.5f));
    score.titleLine =
        Run(m, '=') + "[ " + name + titleWord + " ]" + Run(m, '=');
    score.titleLine.resize(std::min<size_t>(score.titleLine.size(), 79));
    score.closingLine = Run(79, '=');
  }

  long extras = std::clamp<long>(block.extraFieldCount, 0, 3);
  std::string indent = Run(18 - 6 * extras, ' ');
  score.columnLine = indent + "No. Names" + Run(29, ' ') + "Scores";
  for (long k = 1; k <= extras; ++k) {
    std::string columnName(LeftChars(block.extraFieldName[k], 11));
    score.columnLine += Run(11 - static_cast<long>(columnName.size()), ' ');
    score.columnLine += columnName;
  }
  score.ruleLine = indent + Run(44 + 11 * extras, '-');
}

}  // namespace mq
