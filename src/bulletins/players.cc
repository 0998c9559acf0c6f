/*
 * Reads a score file as data rows for output that is not drawn in columns. PlayersShown picks the
 * entries and ExtraColumnNames cuts their headings out of the column line.
 */
#include "bulletins/players.h"

#include <algorithm>

#include "doorlib/text.h"

namespace mq {

std::vector<ShownPlayer> PlayersShown(const ScoreFile& list) {
  std::vector<ShownPlayer> players;
  const long shown = std::min<long>(static_cast<long>(list.entries.size()),
                                    list.header.bulletinLimit);
  for (long position = 1; position <= shown; ++position) {
    const EntryRecord& entry = list.At(position);
    // A skipped slot still uses up its position, so later players keep their true rank and the
    // ranks may have gaps.
    if (entry.Line().empty() || entry.Name() == kPlaceholderName) continue;
    // Points into the list, which must outlive the result with its entries unchanged.
    players.push_back({position, &entry});
  }
  return players;
}

std::vector<std::string> ExtraColumnNames(const ScoreFile& list,
                                          const RowShape& shape) {
  std::vector<std::string> names;
  for (long column = 0; column < shape.extraColumns; ++column) {
    // Each field starts right after the indent, rank, name and score, plus one width for each
    // column before it; the + 1 is there because positions count from 1.
    std::string name(TakeChars(list.columnLine,
                               shape.indent + kRankWidth + shape.nameAndScore +
                                   column * kExtraColumnWidth + 1,
                               kExtraColumnWidth));
    TrimText(name);
    names.push_back(name);
  }
  return names;
}

// Looks at the name alone: a record "5," names no one here, yet PlayersShown keeps it because its
// line is not empty.
bool NamesNoOne(std::string_view name) {
  return name.empty() || name == kPlaceholderName;
}

}  // namespace mq
