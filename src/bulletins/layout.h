// The grid every bulletin line keeps, set by the column line of a new list
// and followed by each row: an indent of 18 - 6n blanks for n extra columns
// (18, 12, 6 or 0), then 44 columns in which "No. " stands over the rank,
// "Names" over the name and "Scores" ends over the last character of the
// right-aligned score, then one field of 11 per extra column, each name or
// value right-aligned in it (a longer one keeps its first 11). Each extra
// column takes 11 and gives back 6 of indent: 62, 67, 72 or 77 characters.
// The two-column row of list type 2 has no indent and no extra column; its
// name and score share 36 characters, then 3 blanks and the right-hand
// half, 36 blanks: 79 characters.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "doorlib/text.h"
#include "scorefile/list_settings.h"

namespace mq {

inline constexpr long kRankWidth = 4;
inline constexpr long kExtraColumnWidth = 11;
inline constexpr long kNameAndScoreWidth = 40;
inline constexpr long kTwoColumnNameAndScoreWidth = 36;
inline constexpr long kTwoColumnGap = 3;

// n is 0 to 3 (list_settings.h).
inline long IndentFor(int16_t extraFieldCount) {
  return 18 - 6 * static_cast<long>(extraFieldCount);
}

// What every row of one bulletin has in common.
struct RowShape {
  bool twoColumn;
  long indent;        // blanks before the rank
  long nameAndScore;  // the width the name and the score share
  int extraColumns;   // 0 to 3

  static RowShape Of(const ListSettings& settings) {
    if (settings.listType == ListType::kTwoColumn) {
      return {true, 0, kTwoColumnNameAndScoreWidth, 0};
    }
    int16_t extras = ClampedExtraColumns(settings.extraFieldCount);
    return {false, IndentFor(extras), kNameAndScoreWidth, extras};
  }
};

// A name and a score in their shared width, the score right-aligned: what
// does not fit comes off the end of the name, then off the end of the
// score.
struct NameAndScore {
  std::string_view name;
  long blanks;  // between the name and the score
  std::string_view score;

  // width is positive.
  static NameAndScore Cut(std::string_view name, std::string_view score,
                          long width) {
    const size_t scoreShown =
        std::min(score.size(), static_cast<size_t>(width));
    const size_t room = static_cast<size_t>(width) - scoreShown;
    const size_t nameShown = std::min(name.size(), room);
    return {{name.data(), nameShown},
            static_cast<long>(room - nameShown),
            {score.data(), scoreShown}};
  }
};

// An extra column's value as its field shows it, after
// kExtraColumnWidth - its size blanks.
inline std::string_view ExtraShown(std::string_view value) {
  return LeftChars(value, kExtraColumnWidth);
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
