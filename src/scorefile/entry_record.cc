#include "scorefile/entry_record.h"

#include <algorithm>
#include <cstdlib>

#include "doorlib/failure.h"
#include "doorlib/numbers.h"
#include "doorlib/shared_block.h"
#include "doorlib/text.h"
#include "scorefile/score_file.h"

namespace mq {
namespace {

// Sets number from the text; false (number untouched) when it does not fit
// 16 bits.
bool ReadSixteenBits(std::string_view text, int16_t& number) {
  try {
    number = ReadWhole16(text);
    return true;
  } catch (const Failure&) {
    return false;
  }
}

}  // namespace

RecordFields SplitFields(std::string_view record) {
  // The first nine commas, found in one pass; the search for the next comma
  // after the last one fails, and the one after a failed search starts at
  // position 1 again, so the comma positions cycle through these.
  std::array<long, 9> commas{};
  int found = 0;
  int total = 0;
  const long length = static_cast<long>(record.size());
  const char* text = record.data();
  for (long i = 0; i < length; ++i) {
    if (text[i] != ',') continue;
    if (found < 9) commas[static_cast<size_t>(found++)] = i + 1;
    ++total;
  }
  RecordFields fields;
  fields.commas = total;
  std::array<long, 10> k{};  // k1 to k9: 0 where a search fails
  int next = 0;              // index into commas of the next comma to take
  for (int j = 1; j <= 9; ++j) {
    if (next < found) {
      k[j] = commas[static_cast<size_t>(next++)];
    } else {
      k[j] = 0;
      next = 0;
    }
  }
  // A length that comes out negative (a missing comma) takes nothing.
  fields.field[1] = TakeChars(record, 1, k[1] - 1);
  for (int j = 2; j <= 9; ++j) {
    fields.field[j] = TakeChars(record, k[j - 1] + 1, k[j] - k[j - 1] - 1);
  }
  fields.field[10] = TakeChars(record, k[9] + 1, 10);
  return fields;
}

std::string CentredLine(const std::string& text) {
  double blanks = RoundHalf((80.0 - static_cast<double>(text.size())) / 2.0);
  return std::string(static_cast<size_t>(std::max(0.0, blanks)), ' ') + text;
}

void SplitEntry(SharedBlock& block, SplitState& split, const ScoreFile& score,
                int16_t position) {
  static const std::string kNone;
  const std::string& record =
      position >= 1 && static_cast<size_t>(position) < score.entries.size()
          ? score.entries[static_cast<size_t>(position)]
          : kNone;
  RecordFields f = SplitFields(record);
  const std::array<std::string_view, 11>& field = f.field;

  if (block.doorSplitMode == -1) {
    block.doorSplitScore = ReadNumber(field[1]);
    block.doorSplitName = field[2];
    block.doorSplitExtra1 = field[3];
    block.doorSplitExtra2 = field[4];
    block.doorSplitExtra3 = field[5];
    if (block.doorSplitNumber == 0) {
      ReadSixteenBits(field[6], block.doorSplitNumber);
    }
    if (block.doorSplitFile.empty()) block.doorSplitFile = field[9];
    block.doorSplitDate = field[10];
    return;
  }

  split.splitScore = field[1];
  split.splitName = field[2];
  block.splitExtra1 = field[3];
  block.splitExtra2 = field[4];
  block.splitExtra3 = field[5];
  // A sixth field outside 16 bits leaves splitNumber as it was.
  if (block.splitNumber == 0) ReadSixteenBits(field[6], block.splitNumber);
  if (block.splitFile.empty()) block.splitFile = field[9];
  block.splitDate = field[10];
  // The last two characters of the position's written form, then ". ".
  if (position >= 0) {
    split.rankLabel.assign(
        1, position >= 10 ? static_cast<char>('0' + position / 10 % 10) : ' ');
    split.rankLabel += static_cast<char>('0' + position % 10);
  } else {
    split.rankLabel = RightChars(NumberText(position), 2);
  }
  split.rankLabel += ". ";

  if (position != 1) return;
  const ScoreFileHeader& header = score.header;
  split.currentLeaderLine =
      CentredLine("The current" + block.kindWord + " leader is");
  split.currentLeaderScoreLine = CentredLine(
      split.splitName + " with " + split.splitScore + " " + block.units + ".");
  split.priorLeaderLine = CentredLine("The" + block.kindWord + " leader for " +
                                      header.priorPeriodStart + " to " +
                                      header.priorPeriodEnd + " was");
  split.priorLeaderScoreLine =
      CentredLine(split.priorLeaderName + " with " + split.priorLeaderScore +
                  " " + block.units + ".");
}

void SplitLeaders(SharedBlock& block, SplitState& split,
                  const ScoreFile& score) {
  const std::string& prior = score.priorLeaderRecord;
  long q1 = FindChar(prior, ',');
  long q2 = FindChar(prior, ',', q1 + 1);
  split.priorLeaderScore = std::string(TakeChars(prior, 1, q1 - 1));
  split.priorLeaderName = std::string(TakeChars(prior, q1 + 1, q2 - q1 - 1));
  SplitEntry(block, split, score, 1);
}

}  // namespace mq
