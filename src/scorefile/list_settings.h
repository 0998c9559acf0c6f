// The list's own vocabulary: what kind of list it is, the word after a
// score, the extra score columns, and the door's values that the header
// carries in its fields 6 to 8. A run settles them once (frame/settings.h)
// and they do not change after that.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace mq {

// The list type a number stands for (the definition file's line 2, or
// MQUTIL_LIST_TYPE): 3 a challenge ladder, 2 a high-score list whose
// bulletin rows have two columns, anything else a high-score list.
enum class ListType { kHighScore, kTwoColumn, kLadder };

ListType ListTypeOf(int16_t number);

// The list type a stored title tells: a ladder when the text inside its
// first bracket pair, blanks trimmed, ends in "CHALLENGE LADDER", as a new
// ladder's title does; otherwise a high-score list.
ListType ListTypeOfTitle(std::string_view titleLine);

// " challenge ladder" or " high score": the words that follow another word
// directly in prompts, titles and leader sentences.
std::string KindWord(ListType type);

inline constexpr int16_t kMostExtraColumns = 3;

// An extra column count taken into 0 to 3, the most the layout holds.
int16_t ClampedExtraColumns(int16_t count);

struct ExtraColumn {
  std::string name;
  bool numeric = false;  // its blank value is "0"
};

struct ListSettings {
  ListType listType = ListType::kHighScore;
  std::string units = "points";
  int16_t extraFieldCount = 0;  // 0 to 3
  std::array<ExtraColumn, kMostExtraColumns> columns;
  int16_t doorFlag = 0;   // header field 6, carried for the door
  int16_t asciiOnly = 0;  // header field 8; not 0: one bulletin, "@X" codes
};

}  // namespace mq
