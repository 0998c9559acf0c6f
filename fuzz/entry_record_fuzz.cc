// Entry records taken apart: SplitFields, SplitEntry and SplitLeaders.
//
// Input: one byte of settings, then lines (LF or CR LF). The first line is
// priorLeaderRecord, every further line an entry record at positions 1, 2,
// ... Settings byte: bit 0 selects the door-side split set (doorSplitMode
// -1 instead of 0), bit 1 a challenge ladder's kind word.
//
// Besides memory errors and undefined behaviour it checks what the comma
// rule promises: a record with nine commas or more is its first nine fields
// joined by commas followed by (the first ten characters of) its tenth, and
// every field lies inside its record.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "doorlib/shared_block.h"
#include "fuzz_support.h"
#include "scorefile/entry_record.h"
#include "scorefile/score_file.h"

namespace {

using mq::fuzz::Expect;

void CheckFields(const std::string& record) {
  mq::RecordFields f = mq::SplitFields(record);
  Expect(f.commas == std::count(record.begin(), record.end(), ','),
         "commas counts every comma");
  const char* begin = record.data();
  const char* end = begin + record.size();
  for (int j = 1; j <= 10; ++j) {
    std::string_view field = f.field[static_cast<size_t>(j)];
    Expect(field.empty() ||
               (field.data() >= begin && field.data() + field.size() <= end),
           "a field lies inside its record");
  }
  Expect(f.field[10].size() <= 10, "the date field is at most 10 characters");
  if (f.commas < 9) return;
  std::string joined;
  for (int j = 1; j <= 9; ++j) {
    joined += f.field[static_cast<size_t>(j)];
    joined += ',';
  }
  joined += f.field[10];
  size_t ninthComma = joined.size() - f.field[10].size();
  Expect(joined.size() == std::min(record.size(), ninthComma + 10) &&
             record.compare(0, joined.size(), joined) == 0,
         "a record with nine commas is its fields joined by commas");
}

void CheckCentred(const std::string& line, const std::string& text) {
  size_t blanks = line.size() - std::min(line.size(), text.size());
  Expect(line.size() >= text.size() &&
             line.compare(blanks, std::string::npos, text) == 0 &&
             line.find_first_not_of(' ') >= blanks,
         "a centred line is blanks and then its text");
  Expect(text.size() >= 80 ? blanks == 0 : blanks <= 40,
         "a centred line has at most 40 blanks, none past 79 characters");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const uint8_t settings = data[0];
  std::vector<std::string> lines =
      mq::fuzz::InputLines(mq::fuzz::Bytes(data + 1, size - 1));

  mq::SharedBlock block;
  block.doorSplitMode = (settings & 1) != 0 ? -1 : 0;
  block.kindWord = (settings & 2) != 0 ? " challenge ladder" : " high score";
  block.units = "points";

  mq::ScoreFile score;
  score.header.priorPeriodStart = "01-01-2026";
  score.header.priorPeriodEnd = "01-31-2026";
  score.priorLeaderRecord = lines[0];
  score.entries.assign(lines.size() + 1, std::string());
  std::copy(lines.begin() + 1, lines.end(), score.entries.begin() + 1);
  const auto count = static_cast<int16_t>(
      std::min<size_t>(score.entries.size() - 1, INT16_MAX));

  for (const std::string& line : lines) CheckFields(line);

  mq::SplitState split;
  mq::SplitLeaders(block, split, score);
  if (block.doorSplitMode == 0) {
    CheckCentred(split.currentLeaderScoreLine,
                 split.splitName + " with " + split.splitScore + " points.");
    CheckCentred(
        split.priorLeaderScoreLine,
        split.priorLeaderName + " with " + split.priorLeaderScore + " points.");
  }

  // Every position of the list, and positions outside it.
  const int16_t outside[] = {0, -1, count, INT16_MAX, INT16_MIN};
  for (int16_t position = 1; position < count; ++position) {
    mq::SplitEntry(block, split, score, position);
    if (block.doorSplitMode == 0) {
      Expect(split.rankLabel.size() == 4, "a rank label is 4 characters");
      Expect(block.splitDate.size() <= 10, "a date is at most 10 characters");
    } else {
      Expect(block.doorSplitDate.size() <= 10,
             "a date is at most 10 characters");
    }
  }
  for (int16_t position : outside) {
    mq::SplitEntry(block, split, score, position);
  }
  return 0;
}
