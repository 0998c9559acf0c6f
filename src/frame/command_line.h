// The command line: its words and the one action they ask for.
//
// The text after the program's name (its words joined by blanks) is trimmed
// and upper-cased, then split at blanks: a run of blanks separates like
// one, no word is empty, and only the blank (code 32) separates. Words go to
// slots 1 to 6; words past the sixth are dropped.
//
//   empty, or word 1 or 2 is "/HELP"    the help screen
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

// line is already trimmed and upper-cased.
CommandWords SplitCommandLine(std::string_view line);

enum class Action { kHelp, kCreate, kPurge, kNothing };

struct Command {
  Action action = Action::kNothing;
  std::string scoreFileName;  // word 1, for create and purge
  int16_t purgeDays = 0;      // the day count of a purge
};

Command ParseCommandLine(std::string_view typed);

}  // namespace mq
