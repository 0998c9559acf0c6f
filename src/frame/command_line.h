// The command line: its words and the one action they ask for.
//
// The text after the program's name (its words joined by blanks) is trimmed
// and upper-cased, then split at blanks: a run of blanks separates like
// one, no word is empty, and only the blank (code 32) separates. Words go to
// slots 1 to 6; words past the sixth are dropped.
//
//   empty, or word 1 or 2 is "/HELP"     the help screen
//   ("/?" too; "--HELP" and "-H" add the
//   lines on the newer words)
//   word 1 is "--VERSION"                the name and version, one line
//   word 2 is "/CREATE"                  create the file named by word 1
//   word 2 is "/PURGE:" and a day count  purge the file named by word 1 of
//                                        entries that many days old
//   word 2 is "/PREVIEW:" and a day      show what that purge would do now,
//   count                                and change nothing
//   anything else                        refused: nothing is done
//
// The day count is the whole number after the colon, written in digits
// only, from 1 to 32767; anything else there (nothing, 0, a sign, letters, a
// decimal point, more than 32767) refuses the command line, since a wrong
// count deletes more than was asked (and a preview of another count than
// the purge's shows the wrong purge).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace mq {

using CommandWords = std::array<std::string, 7>;  // slot 0 is never used

// line is already trimmed.
CommandWords SplitCommandLine(std::string_view line);

enum class Action { kHelp, kVersion, kCreate, kPurge, kPreview, kRefused };

// Whether a run of the action goes into the run log (run_log.h): what
// writes the list does, and what only shows something does not.
constexpr bool IsLogged(Action action) {
  switch (action) {
    case Action::kCreate:
    case Action::kPurge:
      return true;
    case Action::kHelp:
    case Action::kVersion:
    case Action::kPreview:  // writes nothing: no run to keep a record of
    case Action::kRefused:
      return false;
  }
  return false;
}

struct Command {
  Action action = Action::kRefused;
  // What word 2 asks for, whether the line is refused or not: a purge for
  // "/PURGE:0" and "/PURGE" too; kRefused where it asks for nothing.
  Action asked = Action::kRefused;
  std::string scoreFileName;  // word 1, upper-cased, for create and purge
  std::string typedName;      // word 1 as typed, for messages (VisibleText)
  std::string typedAction;    // word 2 as typed, likewise
  int16_t purgeDays = 0;      // the day count of a purge or a preview
  bool newerWords = false;    // a help screen asked for by --HELP or -H
  std::string refusal;        // why a refused line asks for nothing
};

Command ParseCommandLine(std::string_view typed);

}  // namespace mq
