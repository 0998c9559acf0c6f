#include "dialogue/create_dialogue.h"

#include "calendar/period_dates.h"
#include "doorlib/door.h"
#include "doorlib/numbers.h"
#include "doorlib/palette.h"

namespace mq {
namespace {

constexpr int kQuestionColour = 2;

enum class Read { kOneKey, kTwoKeys, kLine };

struct Question {
  std::string firstLine;  // empty for a one-line question
  std::string prompt;
  Read read;
  std::string fallback;  // the answer ENTER gives; empty for none
};

std::string Ask(Door& door, const Question& q) {
  door.ShowLine();  // ends the line the previous answer left open
  if (!q.firstLine.empty()) door.ShowLine(q.firstLine, kQuestionColour);
  door.ShowText(q.prompt, kQuestionColour);
  std::string answer;
  switch (q.read) {
    case Read::kOneKey:
      answer = door.ReadKeys(1);
      break;
    case Read::kTwoKeys:
      answer = door.ReadKeys(2);
      break;
    case Read::kLine:
      answer = door.ReadLine();
      break;
  }
  if (answer.empty()) answer = q.fallback;
  return answer;
}

// The first question. Over a list with entries only "Y" goes on (ENTER is
// no); otherwise everything but "N" does.
bool Confirmed(Door& door, const DialogueSettings& settings,
               const std::string& kind) {
  const bool careful = settings.replacesEntries;
  std::string answer =
      Ask(door, {"",
                 "Do you really want to create a new" + kind + " data file " +
                     (careful ? "(y/N)? " : "(Y/n)? "),
                 Read::kOneKey, ""});
  door.ShowLine();
  return careful ? answer == "Y" : answer != "N";
}

struct Limits {
  int16_t fixedBulletin = 1;
  int16_t bulletinLimit = 10;
  int16_t fileLimit = 0;
};

// Fixed or variable, the bulletin's positions (at least 10) and the file's
// (at least as many); a fixed bulletin of 99 positions makes the file 99.
Limits AskLimits(Door& door, const std::string& kind) {
  Limits limits;
  const std::string namesStored =
      "Enter the max # of names to be stored in the" + kind;
  std::string answer =
      Ask(door,
          {"Do you want the # of names stored in the" + kind,
           "bulletin to be [F]ixed or [V]ariable (F/v)? ", Read::kOneKey, ""});
  limits.fixedBulletin = answer == "V" ? 0 : 1;
  std::string bulletinLimitText = "10";
  if (limits.fixedBulletin == 1) {
    const Question bulletinLimit = {
        namesStored, "bulletin not to exceed [99] or less then [10]? ",
        Read::kTwoKeys, "10"};
    do {
      bulletinLimitText = Ask(door, bulletinLimit);
      limits.bulletinLimit = ReadWhole16(bulletinLimitText);
    } while (limits.bulletinLimit < 10);
    if (limits.bulletinLimit == 99) {
      limits.fileLimit = 99;
      return limits;
    }
  }
  const Question fileLimit = {
      namesStored,
      "file not to exceed [99] or less then [" + bulletinLimitText + "]? ",
      Read::kTwoKeys, "10"};
  do {
    limits.fileLimit = ReadWhole16(Ask(door, fileLimit));
  } while (limits.fileLimit < limits.bulletinLimit);
  return limits;
}

// Whether each name stands in the list once: always, on a ladder.
int16_t AskUniqueNames(Door& door, const DialogueSettings& settings) {
  if (settings.listType == ListType::kLadder) return 1;
  std::string answer =
      Ask(door,
          {"", "Do you want each name to appear on the list only once (Y/n)? ",
           Read::kOneKey, ""});
  return answer == "N" ? 0 : 1;
}

struct Reset {
  int16_t resetDays = 0;
  PeriodDates period;
};

// Calendar months, or a reset every N days (at least 10: a shorter interval
// asks both questions again); the period dates start today.
Reset AskReset(Door& door, const std::string& kind, Date today) {
  for (;;) {
    std::string answer = Ask(
        door,
        {"", "Do you want the" + kind + " list reset every [##] days (Y/n)? ",
         Read::kOneKey, ""});
    if (answer == "N") return {0, MonthDates(today)};
    int16_t days =
        ReadWhole16(Ask(door, {"Enter the max # of days in between each" + kind,
                               "reset not to exceed [99] or less then [10]? ",
                               Read::kTwoKeys, "30"}));
    if (days >= 10) return {days, ResetDates(today, days)};
  }
}

// A bulletin's name. At a terminal a name that stands for another file of
// the run is asked again; piped answers are taken as they come.
std::string AskBulletinPath(Door& door, const DialogueSettings& settings,
                            const std::string& kindOfBulletin,
                            std::string_view asciiBulletin) {
  const Question question = {
      "Enter the full drive:\\path\\filename for the " + settings.doorName +
          " " + kindOfBulletin,
      "display bulletin or just <ENTER> for no bulletin update? ", Read::kLine,
      ""};
  for (;;) {
    std::string path = Ask(door, question);
    if (path.empty() || !settings.collision || !door.AnswersAreTyped()) {
      return path;
    }
    std::optional<std::string> collision =
        settings.collision(path, asciiBulletin);
    if (!collision) return path;
    door.ShowLine();
    door.ShowLine("That name stands for " + *collision + "; give another one.",
                  kWarningColour);
  }
}

// The bulletin's number, asked only when a bulletin was named.
int16_t AskBulletinNumber(Door& door, const DialogueSettings& settings) {
  std::string answer = Ask(door, {"",
                                  "What is the number for the " +
                                      settings.doorName + " display bulletin? ",
                                  Read::kLine, ""});
  door.ShowLine();
  return ReadWhole16(answer);
}

}  // namespace

CreateAnswers CreateDialogue(Door& door, const DialogueSettings& settings,
                             Date today) {
  const std::string kind = KindWord(settings.listType);
  CreateAnswers answers;
  if (!Confirmed(door, settings, kind)) return answers;
  answers.confirmed = true;

  ScoreFileHeader& header = answers.header;
  Limits limits = AskLimits(door, kind);
  header.fixedBulletin = limits.fixedBulletin;
  header.bulletinLimit = limits.bulletinLimit;
  header.fileLimit = limits.fileLimit;
  header.uniqueNames = AskUniqueNames(door, settings);
  Reset reset = AskReset(door, kind, today);
  header.resetDays = reset.resetDays;
  header.period = reset.period;

  answers.asciiBulletinPath = AskBulletinPath(door, settings, "ASCII", "");
  if (settings.asciiOnly != 1) {
    answers.ansiBulletinPath =
        AskBulletinPath(door, settings, "ANSI", answers.asciiBulletinPath);
  }
  if (!answers.asciiBulletinPath.empty() || !answers.ansiBulletinPath.empty()) {
    answers.bulletinNumber = AskBulletinNumber(door, settings);
  }
  answers.bulletinNumberText = NumberText(answers.bulletinNumber);
  door.ShowLine();
  return answers;
}

}  // namespace mq
