// The create dialogue: ten questions at the console that give the settings
// of a new score file and its period dates. Nothing is written here; the
// create action builds the headings and writes the file afterwards.
//
// Numeric answers are read as numbers (ENTER takes the default); one that is
// too small is asked again, without a message, as often as it takes. Yes/no
// and fixed/variable answers compare with "N" and "V" only; every other
// answer, ENTER included, takes the first choice.
//
// A bulletin name that would overwrite another file of the run (the list,
// or for the ANSI bulletin the ASCII one) is asked again at a terminal, with
// a line saying what it stands for. Piped answers are not asked again, as
// that would shift every later answer: the create action refuses such a
// name once the dialogue is over, before anything is written.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "doorlib/date.h"
#include "scorefile/list_settings.h"
#include "scorefile/score_file.h"

namespace mq {

class Door;

struct DialogueSettings {
  ListType listType = ListType::kHighScore;
  std::string doorName;
  int16_t asciiOnly = 0;  // 1: no question about an ANSI bulletin
  // A list with entries would be replaced: the first question then asks
  // "(y/N)", and only "Y" goes on; ENTER is no.
  bool replacesEntries = false;
  // What a bulletin name would overwrite ("the list, NAME (PATH)"), given
  // the ASCII bulletin's name answered before it (empty for the ASCII
  // bulletin itself); nullopt for nothing. Unset: nothing is checked.
  std::function<std::optional<std::string>(std::string_view name,
                                           std::string_view asciiBulletin)>
      collision;
};

struct CreateAnswers {
  bool confirmed = false;  // false: declined at the first question
  // fileLimit, bulletinLimit, fixedBulletin, uniqueNames, resetDays and the
  // period dates.
  ScoreFileHeader header;
  std::string asciiBulletinPath;
  std::string ansiBulletinPath;
  int16_t bulletinNumber = 0;
  std::string bulletinNumberText;  // " 0" when no bulletin path was given
};

// The period dates start from today.
CreateAnswers CreateDialogue(Door& door, const DialogueSettings& settings,
                             Date today);

}  // namespace mq
