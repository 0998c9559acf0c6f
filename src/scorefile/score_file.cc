/*
 * Joins all lines into one text before cutting it into records, since the records are views of
 * that text.
 */
#include "scorefile/score_file.h"

namespace mq {

void ScoreFile::SetEntries(const std::vector<std::string>& lines) {
  std::string joined;
  for (const std::string& line : lines) joined += line;
  text = FileText(joined);
  entries.clear();
  size_t at = 0;
  for (const std::string& line : lines) {
    entries.emplace_back(text.View().substr(at, line.size()));
    at += line.size();
  }
}

}  // namespace mq
