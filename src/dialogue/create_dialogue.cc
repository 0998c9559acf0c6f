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

}  // namespace

CreateAnswers CreateDialogue(Door& door, const DialogueSettings& settings,
                             Date today) {
  const std::string kind = KindWord(settings.listType);
  CreateAnswers answers;
  ScoreFileHeader& header = answers.header;

  const bool careful = settings.replacesEntries;
  std::string answer =
      Ask(door, {"",
                 "Do you really want to create a new" + kind + " data file " +
                     (careful ? "(y/N)? " : "(Y/n)? "),
                 Read::kOneKey, ""});
  door.ShowLine();
  if (careful ? answer != "Y" : answer == "N") return answers;
  answers.confirmed = true;

  const std::string namesStored =
      "Enter the max # of names to be stored in the";
  answer = Ask(door, {"Do you want the # of names stored in the" + kind,
                      "bulletin to be [F]ixed or [V]ariable (F/v)? ",
                      Read::kOneKey, ""});
  header.fixedBulletin = answer == "V" ? 0 : 1;
  std::string bulletinLimitText = "10";
  header.bulletinLimit = 10;
  bool askFileLimit = true;
  if (header.fixedBulletin == 1) {
    const Question bulletinLimit = {
        namesStored + kind, "bulletin not to exceed [99] or less then [10]? ",
        Read::kTwoKeys, "10"};
    do {
      bulletinLimitText = Ask(door, bulletinLimit);
      header.bulletinLimit = ReadWhole16(bulletinLimitText);
    } while (header.bulletinLimit < 10);
    if (header.bulletinLimit == 99) {
      header.fileLimit = 99;
      askFileLimit = false;
    }
  }
  if (askFileLimit) {
    const Question fileLimit = {
        namesStored + kind,
        "file not to exceed [99] or less then [" + bulletinLimitText + "]? ",
        Read::kTwoKeys, "10"};
    do {
      header.fileLimit = ReadWhole16(Ask(door, fileLimit));
    } while (header.fileLimit < header.bulletinLimit);
  }

  if (settings.listType == ListType::kLadder) {
    header.uniqueNames = 1;
  } else {
    answer = Ask(door, {"",
                        "Do you want each name to appear on the list only "
                        "once (Y/n)? ",
                        Read::kOneKey, ""});
    header.uniqueNames = answer == "N" ? 0 : 1;
  }

  for (;;) {
    answer = Ask(
        door,
        {"", "Do you want the" + kind + " list reset every [##] days (Y/n)? ",
         Read::kOneKey, ""});
    header.resetDays = 0;
    if (answer == "N") {
      header.period = MonthDates(today);
      break;
    }
    int16_t days =
        ReadWhole16(Ask(door, {"Enter the max # of days in between each" + kind,
                               "reset not to exceed [99] or less then [10]? ",
                               Read::kTwoKeys, "30"}));
    if (days >= 10) {
      header.resetDays = days;
      header.period = ResetDates(today, days);
      break;
    }
  }

  auto pathQuestion = [&](const std::string& kindOfBulletin) {
    return Question{"Enter the full drive:\\path\\filename for the " +
                        settings.doorName + " " + kindOfBulletin,
                    "display bulletin or just <ENTER> for no bulletin update? ",
                    Read::kLine, ""};
  };
  // At a terminal a name that stands for another file of the run is asked
  // again; piped answers are taken as they come.
  auto askPath = [&](const std::string& kindOfBulletin,
                     std::string_view asciiBulletin) {
    for (;;) {
      std::string path = Ask(door, pathQuestion(kindOfBulletin));
      if (path.empty() || !settings.collision || !door.AnswersAreTyped()) {
        return path;
      }
      std::optional<std::string> collision =
          settings.collision(path, asciiBulletin);
      if (!collision) return path;
      door.ShowLine();
      door.ShowLine(
          "That name stands for " + *collision + "; give another one.",
          kWarningColour);
    }
  };
  answers.asciiBulletinPath = askPath("ASCII", "");
  if (settings.asciiOnly != 1) {
    answers.ansiBulletinPath = askPath("ANSI", answers.asciiBulletinPath);
  }
  if (!answers.asciiBulletinPath.empty() || !answers.ansiBulletinPath.empty()) {
    answer = Ask(door, {"",
                        "What is the number for the " + settings.doorName +
                            " display bulletin? ",
                        Read::kLine, ""});
    door.ShowLine();
    answers.bulletinNumber = ReadWhole16(answer);
  }
  answers.bulletinNumberText = NumberText(answers.bulletinNumber);
  door.ShowLine();
  return answers;
}

}  // namespace mq
