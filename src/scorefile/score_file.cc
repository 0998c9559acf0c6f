/*
 * Finds entries by list position and builds them as views into one shared text.
 */
#include "scorefile/score_file.h"

namespace mq {

const EntryRecord& ScoreFile::At(long position) const {
  static const EntryRecord kEmpty;
  if (position < 1 || static_cast<size_t>(position) > entries.size()) {
    return kEmpty;
  }
  return entries[static_cast<size_t>(position - 1)];
}

void ScoreFile::SetEntries(const std::vector<std::string>& lines) {
  auto joined = std::make_shared<std::string>();
  // The text is complete before the first view is cut, since appending could move its buffer and
  // leave earlier views dangling.
  for (const std::string& line : lines) *joined += line;
  entries.clear();
  size_t at = 0;
  for (const std::string& line : lines) {
    entries.emplace_back(std::string_view(*joined).substr(at, line.size()));
    at += line.size();
  }
  text = std::move(joined);
}

}  // namespace mq
