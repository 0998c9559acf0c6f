// The grid every bulletin line keeps, set by the column line of a new list
// and followed by each row: an indent of 18 - 6n blanks for n extra columns
// (18, 12, 6 or 0), then 44 columns in which "No. " stands over the rank,
// "Names" over the name and "Scores" ends over the last character of the
// right-aligned score, then one field of 11 per extra column, each name or
// value right-aligned in it (a longer one keeps its first 11). Each extra
// column takes 11 and gives back 6 of indent: 62, 67, 72 or 77 characters.
// The two-column row of list type 2 has no indent and no extra column; its
// name and score share 36 characters.
#pragma once

#include <cstdint>

namespace mq {

inline constexpr long kExtraColumnWidth = 11;
inline constexpr long kNameAndScoreWidth = 40;
inline constexpr long kTwoColumnNameAndScoreWidth = 36;

// n is 0 to 3 (list_settings.h).
inline long IndentFor(int16_t extraFieldCount) {
  return 18 - 6 * static_cast<long>(extraFieldCount);
}

// The colours of the pieces of a bulletin (the PC palette; they show only
// in the "@X" and ANSI bulletins).
namespace colour {
inline constexpr int kName = 10;         // a row's name and its padding
inline constexpr int kBracketText = 11;  // inside the title's brackets, rule
inline constexpr int kNumber = 12;       // the bulletin number, column line
inline constexpr int kRun = 13;          // "=" runs, prior leader, closing
inline constexpr int kLeader = 14;       // current leader, indent and rank
inline constexpr int kBracket = 15;      // "[" "]", posted line, the score
}  // namespace colour

}  // namespace mq
