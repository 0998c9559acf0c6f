// The command line: its split into words and the one action it chooses.
//
// The line (already trimmed and upper-cased) is split at blanks; a run of
// blanks separates like one, no word is empty, and only the blank (code 32)
// separates. Words go to slots 1 to 6; words past the sixth are dropped.
//
//   empty, or word 1 or 2 is "/HELP"    help screen
//   word 2 is "/CREATE"                 create the file named by word 1
//   word 2 begins "/PURGE:" and the     purge the file named by word 1 of
//   (at most) two characters after it   entries that many days old
//   read as a count of 1 or more
//   anything else                       nothing is done, nothing is shown
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace mq {

using CommandWords = std::array<std::string, 7>;  // slot 0 is never used

CommandWords SplitCommandLine(std::string_view commandLine);

enum class Action { kHelp, kCreate, kPurge, kNothing };

struct Command {
  Action action;
  int16_t purgeDays;  // the day count read after "/PURGE:", 0 otherwise
};

Command ChooseAction(std::string_view commandLine, const CommandWords& words);

}  // namespace mq
