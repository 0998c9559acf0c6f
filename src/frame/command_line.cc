#include "frame/command_line.h"

#include "doorlib/numbers.h"
#include "doorlib/text.h"

namespace mq {

CommandWords SplitCommandLine(std::string_view line) {
  CommandWords words;
  size_t slot = 1;
  for (char c : line) {
    if (c != ' ') {
      if (slot < words.size()) words[slot] += c;
    } else if (slot < words.size() && !words[slot].empty()) {
      ++slot;
    }
  }
  return words;
}

Command ParseCommandLine(std::string_view typed) {
  std::string line(typed);
  TrimText(line);
  UpperText(line);
  CommandWords words = SplitCommandLine(line);
  if (line.empty() || words[1] == "/HELP" || words[2] == "/HELP") {
    return {Action::kHelp, "", 0};
  }
  if (words[2] == "/CREATE") return {Action::kCreate, words[1], 0};
  constexpr std::string_view kPurge = "/PURGE:";
  if (LeftChars(words[2], 7) == kPurge) {
    int16_t days = ReadWhole16(TakeChars(words[2], 8, 2));
    // A count below 1 would purge every entry (a negative count makes every
    // age old enough); it is not a day count, so nothing is done.
    if (days >= 1) return {Action::kPurge, words[1], days};
  }
  return {};
}

}  // namespace mq
