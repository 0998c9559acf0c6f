/*
 * Turns the typed text into a Command with one action, or with a refusal that says why there is
 * none. ParseCommandLine splits the text twice, upper-cased for matching and as typed for
 * messages, then tries help, version, create, purge and preview in that order. A Command starts
 * out refused, and TakeDayCount gives it an action only when DayCount accepts the number.
 */
#include "frame/command_line.h"

#include <algorithm>
#include <charconv>

#include "doorlib/text.h"

namespace mq {
namespace {

// The newer spellings, which add the lines on the newer words to the
// screen.
bool IsNewerHelp(const std::string& word) {
  return word == "--HELP" || word == "-H";
}

bool IsHelp(const std::string& word) {
  return word == "/HELP" || word == "/?" || IsNewerHelp(word);
}

// The day count after "/PURGE:" or "/PREVIEW:": digits only, 1 to 32767;
// 0 otherwise.
int16_t DayCount(std::string_view text) {
  for (char c : text) {
    if (c < '0' || c > '9') return 0;
  }
  // For an empty or all-zero text find_first_not_of gives npos, which min cuts to the length that
  // remove_prefix may take. So "00032767" becomes "32767", and "00" becomes empty and gives 0.
  text.remove_prefix(std::min(text.find_first_not_of('0'), text.size()));
  // At most five digits (99999) fit an int, so from_chars cannot overflow; 32768 gets through here
  // and fails the range test below.
  if (text.empty() || text.size() > 5) return 0;
  int days = 0;
  std::from_chars(text.data(), text.data() + text.size(), days);
  return days >= 1 && days <= INT16_MAX ? static_cast<int16_t>(days) : 0;
}

// The action of a word that takes a day count ("/PURGE:", "/PREVIEW:"), or
// the refusal of the count that follows it.
void TakeDayCount(Command& command, std::string_view word, Action action,
                  std::string_view option, std::string_view asTyped) {
  command.purgeDays = DayCount(word.substr(option.size()));
  if (command.purgeDays >= 1) {
    command.action = action;
    return;
  }
  command.refusal = "\"" + VisibleText(asTyped) +
                    "\" is not a day count: give a whole number of days "
                    "from 1 to 32767 after the colon, as in " +
                    std::string(option) + "21";
}

}  // namespace

CommandWords SplitCommandLine(std::string_view line) {
  CommandWords words;
  size_t slot = 1;
  for (char c : line) {
    if (c != ' ') {
      if (slot < words.size()) words[slot] += c;
    } else if (slot < words.size() && !words[slot].empty()) {
      // The second blank of a run finds the new slot still empty and stays there. After the sixth
      // word slot becomes 7, which stops both branches.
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
  CommandWords typedWords = SplitCommandLine(asTyped);
  Command command;
  command.scoreFileName = words[1];
  // The name as typed goes into messages only.
  command.typedName = VisibleText(typedWords[1]);
  command.typedAction = VisibleText(typedWords[2]);
  // Tested before the actions, so "/HELP /CREATE" shows the help screen and creates nothing.
  if (line.empty() || IsHelp(words[1]) || IsHelp(words[2])) {
    command.action = Action::kHelp;
    command.newerWords = IsNewerHelp(words[1]) || IsNewerHelp(words[2]);
  } else if (words[1] == "--VERSION") {
    command.action = Action::kVersion;
  } else if (words[2] == "/CREATE") {
    command.action = Action::kCreate;
  } else if (words[2].starts_with("/PURGE:")) {
    TakeDayCount(command, words[2], Action::kPurge, "/PURGE:", typedWords[2]);
  } else if (words[2].starts_with("/PREVIEW:")) {
    TakeDayCount(command, words[2], Action::kPreview,
                 "/PREVIEW:", typedWords[2]);
  } else {
    command.refusal = "\"" + VisibleText(asTyped) +
                      "\" asks for nothing: give a file name and /CREATE, "
                      "/PURGE:days or /PREVIEW:days, or /HELP for the help "
                      "screen";
  }
  command.asked =
      command.action == Action::kRefused && words[2].starts_with("/PURGE")
          ? Action::kPurge
          : command.action;
  return command;
}

}  // namespace mq
