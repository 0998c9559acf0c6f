/*
 * Maps numbers and stored titles to list kinds; a title yields only a ladder or a high-score list,
 * so a two-column list is told by its number alone.
 */
#include "scorefile/list_settings.h"

#include <algorithm>

namespace mq {

ListType ListTypeOf(int16_t number) {
  switch (number) {
    case 3:
      return ListType::kLadder;
    case 2:
      return ListType::kTwoColumn;
    default:
      return ListType::kHighScore;
  }
}

ListType ListTypeOfTitle(std::string_view titleLine) {
  size_t open = titleLine.find('[');
  // Starting at the opening bracket skips an earlier ']'.
  size_t close = titleLine.find(']', open == std::string_view::npos ? 0 : open);
  if (open == std::string_view::npos || close == std::string_view::npos) {
    return ListType::kHighScore;
  }
  std::string_view inside = titleLine.substr(open + 1, close - open - 1);
  while (!inside.empty() && inside.back() == ' ') inside.remove_suffix(1);
  return inside.ends_with("CHALLENGE LADDER") ? ListType::kLadder
                                              : ListType::kHighScore;
}

std::string KindWord(ListType type) {
  return type == ListType::kLadder ? " challenge ladder" : " high score";
}

int16_t ClampedExtraColumns(int16_t count) {
  // The type is spelled out because 0 is an int, which would leave clamp two types to deduce from.
  return std::clamp<int16_t>(count, 0, kMostExtraColumns);
}

}  // namespace mq
