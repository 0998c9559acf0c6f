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

std::string KindWord(ListType type) {
  return type == ListType::kLadder ? " challenge ladder" : " high score";
}

int16_t ClampedExtraColumns(int16_t count) {
  return std::clamp<int16_t>(count, 0, kMostExtraColumns);
}

}  // namespace mq
