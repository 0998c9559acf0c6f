// The list as rows of data rather than as a picture, for the forms of the
// bulletin that are read by programs and screen readers (the JSON feed,
// the web page's table): the players the bulletins show, and the names of
// the extra columns.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "bulletins/layout.h"
#include "scorefile/score_file.h"

namespace mq {

struct ShownPlayer {
  long rank;  // the list position, from 1
  const EntryRecord* entry;
};

// The list positions up to bulletinLimit, in order, but those that hold
// no entry: past the list's end, an empty line, or an empty slot ("No
// Name").
std::vector<ShownPlayer> PlayersShown(const ScoreFile& list);

// The names of the extra columns a row of this shape shows, as the column
// line holds them over each field, blanks trimmed.
std::vector<std::string> ExtraColumnNames(const ScoreFile& list,
                                          const RowShape& shape);

// A leader sentence's name that names no one: empty, or "No Name".
bool NamesNoOne(std::string_view name);

}  // namespace mq
