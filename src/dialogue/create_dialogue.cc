#include "dialogue/create_dialogue.h"

#include "calendar/period_dates.h"
#include "doorlib/door_library.h"
#include "doorlib/numbers.h"
#include "scorefile/definition.h"
#include "scorefile/score_file.h"

namespace mq {
namespace {

constexpr int16_t kQuestionColour = 2;

enum class Read { kOneKey, kTwoKeys, kLine };

struct Question {
  std::string firstLine;  // empty for a one-line question
  std::string prompt;
  Read read;
  std::string fallback;  // the answer ENTER gives; empty for none
};

class Asker {
 public:
  explicit Asker(DoorLibrary& door) : door_(door), block_(door.block()) {}

  // Asks and leaves the answer in inputText.
  const std::string& Ask(const Question& q) {
    door_.ShowLine();  // ends the line the previous answer left open
    if (!q.firstLine.empty()) {
      block_.textColour = kQuestionColour;
      block_.pendingText = q.firstLine;
      door_.ShowLine();
    }
    block_.textColour = kQuestionColour;
    block_.pendingText = q.prompt;
    door_.ShowText();
    switch (q.read) {
      case Read::kOneKey:
        door_.ReadKeys(1);
        break;
      case Read::kTwoKeys:
        door_.ReadKeys(2);
        break;
      case Read::kLine:
        door_.ReadLine();
        break;
    }
    if (!q.fallback.empty() && block_.inputText.empty()) {
      block_.inputText = q.fallback;
    }
    return block_.inputText;
  }

  int16_t AskNumber(const Question& q) { return ReadWhole16(Ask(q)); }

 private:
  DoorLibrary& door_;
  SharedBlock& block_;
};

}  // namespace

CreateAnswers CreateDialogue(DoorLibrary& door, ScoreFile& score,
                             const Templates& templates) {
  SharedBlock& block = door.block();
  ScoreFileHeader& header = score.header;
  const std::string& kind = block.kindWord;
  Asker asker(door);
  CreateAnswers answers;

  asker.Ask({"",
             "Do you really want to create a new" + kind + " data file (Y/n)? ",
             Read::kOneKey, ""});
  door.ShowLine();
  if (block.inputText == "N") return answers;
  answers.confirmed = true;

  const std::string namesStored =
      "Enter the max # of names to be stored in the";
  asker.Ask({"Do you want the # of names stored in the" + kind,
             "bulletin to be [F]ixed or [V]ariable (F/v)? ", Read::kOneKey,
             ""});
  header.fixedBulletin = block.inputText == "V" ? 0 : 1;
  std::string bulletinLimitText = "10";
  header.bulletinLimit = 10;
  bool askFileLimit = true;
  if (header.fixedBulletin == 1) {
    const Question bulletinLimit = {
        namesStored + kind, "bulletin not to exceed [99] or less then [10]? ",
        Read::kTwoKeys, "10"};
    while ((header.bulletinLimit = asker.AskNumber(bulletinLimit)) < 10) {
    }
    bulletinLimitText = block.inputText;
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
    while ((header.fileLimit = asker.AskNumber(fileLimit)) <
           header.bulletinLimit) {
    }
  }

  if (block.listType == 3) header.uniqueNames = 1;
  if (header.uniqueNames != 1) {
    asker.Ask({"",
               "Do you want each name to appear on the list only once (Y/n)? ",
               Read::kOneKey, ""});
    header.uniqueNames = block.inputText == "N" ? 0 : 1;
  }

  for (;;) {
    asker.Ask({"",
               "Do you want the" + kind + " list reset every [##] days (Y/n)? ",
               Read::kOneKey, ""});
    header.resetDays = 0;
    if (block.inputText == "N") {
      score.entries.at(1) = templates.blankRecord;
      SetMonthDates(door, score);
      break;
    }
    int16_t days = asker.AskNumber(
        {"Enter the max # of days in between each" + kind,
         "reset not to exceed [99] or less then [10]? ", Read::kTwoKeys, "30"});
    if (days >= 10) {
      header.resetDays = days;
      SetResetDates(door, score);
      break;
    }
  }

  auto pathQuestion = [&](const std::string& kindOfBulletin) {
    return Question{"Enter the full drive:\\path\\filename for the " +
                        block.doorName + " " + kindOfBulletin,
                    "display bulletin or just <ENTER> for no bulletin update? ",
                    Read::kLine, ""};
  };
  score.asciiBulletinPath = asker.Ask(pathQuestion("ASCII"));
  if (block.asciiOnly != 1) {
    score.ansiBulletinPath = asker.Ask(pathQuestion("ANSI"));
  }
  if (!score.asciiBulletinPath.empty() || !score.ansiBulletinPath.empty()) {
    asker.Ask(
        {"",
         "What is the number for the " + block.doorName + " display bulletin? ",
         Read::kLine, ""});
    door.ShowLine();
    answers.bulletinNumber = ReadWhole16(block.inputText);
  }
  answers.bulletinNumberText = NumberText(answers.bulletinNumber);
  door.ShowLine();
  return answers;
}

}  // namespace mq
