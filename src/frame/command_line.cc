#include "frame/command_line.h"

#include "doorlib/numbers.h"
#include "doorlib/text.h"

namespace mq {

CommandWords SplitCommandLine(std::string_view commandLine) {
  CommandWords words;
  size_t slot = 1;
  for (char c : commandLine) {
    if (c != ' ') {
      if (slot < words.size()) words[slot] += c;
    } else if (slot < words.size() && !words[slot].empty()) {
      ++slot;
    }
  }
  return words;
}

Command ChooseAction(std::string_view commandLine, const CommandWords& words) {
  if (commandLine.empty() || words[1] == "/HELP" || words[2] == "/HELP") {
    return {Action::kHelp, 0};
  }
  if (words[2] == "/CREATE") return {Action::kCreate, 0};
  constexpr std::string_view kPurge = "/PURGE:";
  if (LeftChars(words[2], 7) == kPurge) {
    int16_t days = ReadWhole16(TakeChars(words[2], 8, 2));
    // A count below 1 would purge every entry (a negative count makes every
    // age old enough); it is not a day count, so nothing is done.
    if (days >= 1) return {Action::kPurge, days};
  }
  return {Action::kNothing, 0};
}

}  // namespace mq
