#include "frame/command_line.h"

#include <algorithm>
#include <charconv>

#include "doorlib/text.h"

namespace mq {
namespace {

bool IsHelp(const std::string& word) {
  return word == "/HELP" || word == "--HELP" || word == "-H" || word == "/?";
}

// The day count after "/PURGE:": digits only, 1 to 32767; 0 otherwise.
int16_t DayCount(std::string_view text) {
  for (char c : text) {
    if (c < '0' || c > '9') return 0;
  }
  text.remove_prefix(std::min(text.find_first_not_of('0'), text.size()));
  if (text.empty() || text.size() > 5) return 0;
  int days = 0;
  std::from_chars(text.data(), text.data() + text.size(), days);
  return days >= 1 && days <= INT16_MAX ? static_cast<int16_t>(days) : 0;
}

}  // namespace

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
  std::string asTyped(typed);
  TrimText(asTyped);
  std::string line = asTyped;
  UpperText(line);
  CommandWords words = SplitCommandLine(line);
  Command command;
  command.scoreFileName = words[1];
  // The name as typed goes into messages only.
  CommandWords typedWords = SplitCommandLine(asTyped);
  command.typedName = VisibleText(typedWords[1]);
  command.typedAction = VisibleText(typedWords[2]);
  if (line.empty() || IsHelp(words[1]) || IsHelp(words[2])) {
    command.action = Action::kHelp;
  } else if (words[1] == "--VERSION") {
    command.action = Action::kVersion;
  } else if (words[2] == "/CREATE") {
    command.action = Action::kCreate;
  } else if (words[2].starts_with("/PURGE:")) {
    command.purgeDays = DayCount(std::string_view(words[2]).substr(7));
    if (command.purgeDays >= 1) {
      command.action = Action::kPurge;
    } else {
      command.refusal = "\"" + command.typedAction +
                        "\" is not a day count: give a whole number of days "
                        "from 1 to 32767 after the colon, as in /PURGE:21";
    }
  } else {
    command.refusal = "\"" + VisibleText(asTyped) +
                      "\" asks for nothing: give a file name and /CREATE or "
                      "/PURGE:days, or /HELP for the help screen";
  }
  command.asked =
      command.action == Action::kRefused && words[2].starts_with("/PURGE")
          ? Action::kPurge
          : command.action;
  return command;
}

}  // namespace mq
