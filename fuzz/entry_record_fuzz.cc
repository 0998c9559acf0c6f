// Entry records taken apart, and the leader sentences built from them.
//
// Input: one byte of settings, then lines (LF or CR LF). The first line is
// priorLeaderRecord, every further line an entry record at positions 1, 2,
// ... Settings byte: bit 1 a challenge ladder's kind word.
//
// Besides memory errors and undefined behaviour it checks what the comma
// rule promises: a record with nine commas or more is its first nine fields
// joined by commas followed by (the first ten characters of) its tenth, and
// every field lies inside its record; and the leader sentences are their
// texts after at most 40 blanks.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "bulletins/leaders.h"
#include "bulletins/writer.h"
#include "fuzz_support.h"
#include "scorefile/entry_record.h"
#include "scorefile/score_file.h"

namespace {

using mq::fuzz::Expect;

void CheckFields(const mq::EntryRecord& record) {
  std::string_view line = record.Line();
  const char* begin = line.data();
  const char* end = begin + line.size();
  for (int j = 1; j <= 10; ++j) {
    std::string_view field = record.Field(j);
    Expect(field.empty() ||
               (field.data() >= begin && field.data() + field.size() <= end),
           "a field lies inside its record");
  }
  Expect(record.LastPlayed().size() <= 10,
         "the date field is at most 10 characters");
  if (std::count(line.begin(), line.end(), ',') < 9) return;
  std::string joined;
  for (int j = 1; j <= 9; ++j) {
    joined += record.Field(j);
    joined += ',';
  }
  joined += record.LastPlayed();
  size_t ninthComma = joined.size() - record.LastPlayed().size();
  Expect(joined.size() == std::min(line.size(), ninthComma + 10) &&
             line.compare(0, joined.size(), joined) == 0,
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

  mq::ScoreFile list;
  list.header.period.priorPeriodStart = mq::HeaderDate::Read("01-01-2026");
  list.header.period.priorPeriodEnd = mq::HeaderDate::Read("01-31-2026");
  list.priorLeaderRecord = lines[0];
  list.SetEntries(std::vector<std::string>(lines.begin() + 1, lines.end()));
  for (const mq::EntryRecord& record : list.entries) CheckFields(record);
  CheckFields(mq::EntryRecord(list.priorLeaderRecord));

  mq::ListSettings listSettings;
  if ((settings & 2) != 0) listSettings.listType = mq::ListType::kLadder;
  mq::LeaderSentences leaders = mq::LeaderSentencesOf(list, listSettings);
  const mq::EntryRecord& leader = list.At(1);
  CheckCentred(leaders.currentLeaderScoreLine,
               std::string(leader.Name()) + " with " +
                   std::string(leader.Score()) + " points.");
  // The prior leader's score and name are its texts before its first and
  // second comma.
  std::string_view prior = list.priorLeaderRecord;
  size_t first = prior.find(',');
  size_t second =
      first == std::string_view::npos ? first : prior.find(',', first + 1);
  std::string_view score = first == std::string_view::npos
                               ? prior.substr(0, 0)
                               : prior.substr(0, first);
  std::string_view name = second == std::string_view::npos
                              ? prior.substr(0, 0)
                              : prior.substr(first + 1, second - first - 1);
  CheckCentred(leaders.priorLeaderScoreLine,
               std::string(name) + " with " + std::string(score) + " points.");
  for (long position :
       {1L, 9L, 10L, 99L, 100L, static_cast<long>(list.entries.size())}) {
    Expect(mq::RankLabel(position).size() == 4, "a rank label is 4 characters");
  }
  return 0;
}
