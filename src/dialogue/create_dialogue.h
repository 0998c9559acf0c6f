// The create dialogue: ten questions at the console that fill the settings
// of a new score file and its period dates. Nothing is written here; the
// create action builds the headings and writes the file afterwards.
//
// Numeric answers are read as numbers (ENTER takes the default); one that is
// too small is asked again, without a message, as often as it takes. Yes/no
// and fixed/variable answers compare with "N" and "V" only; every other
// answer, ENTER included, takes the first choice.
#pragma once

#include <cstdint>
#include <string>

namespace mq {

class DoorLibrary;
struct ScoreFile;
struct Templates;

struct CreateAnswers {
  bool confirmed = false;  // false: "N" at the first question, nothing set
  int16_t bulletinNumber = 0;
  std::string bulletinNumberText;  // " 0" when no bulletin path was given
};

CreateAnswers CreateDialogue(DoorLibrary& door, ScoreFile& score,
                             const Templates& templates);

}  // namespace mq
