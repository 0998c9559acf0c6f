/*
 * Runs the create dialogue against scripted answers and checks the settings it returns, the text
 * it shows and how many answers it reads. Each test builds a Dialogue with its answers in question
 * order, changes settings or the console if it needs to, then calls Run and looks at the result.
 * Because answers are taken strictly in turn, a question that is added, skipped or repeated shifts
 * every answer after it, so the scripts must follow the dialogue's order exactly.
 */
#include "dialogue/create_dialogue.h"

#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

#include "doorlib/dos_names.h"
#include "doorlib/testing/failure_code.h"
#include "doorlib/testing/test_machine.h"

namespace mq {
namespace {

// One scripted run with its own machine and settings. Running is separate from construction so
// that a test can still set asciiOnly, replacesEntries, collision or the console's typed flag in
// between.
struct Dialogue {
  testing::TestMachine t;
  DialogueSettings settings;
  CreateAnswers answers;

  // The answers are taken by value and moved on, so a table row passed in keeps its own copy for
  // later checks.
  explicit Dialogue(std::deque<std::string> typed,
                    ListType listType = ListType::kHighScore) {
    settings.listType = listType;
    settings.doorName = "Comet Rally";
    t.console.answers = std::move(typed);
  }
  Dialogue& Run() {
    // The fixed day makes the dates predictable: by months the next reset is 02-28-2026, by 30
    // days it is 03-16-2026.
    answers = CreateDialogue(t.door, settings, Date::Of(2026, 2, 14));
    return *this;
  }
  // The prompts asked, in order: the text after each line end up to the
  // open end of the line where an answer was read.
  size_t Asked(const std::string& prompt) const {
    // Counts how often the prompt stands in all the text shown so far. A part of a prompt works
    // too, such as "ANSI", and 0 means that it was not shown.
    size_t count = 0;
    for (size_t at = t.console.screen.find(prompt); at != std::string::npos;
         at = t.console.screen.find(prompt, at + 1)) {
      ++count;
    }
    return count;
  }
};

// These texts must match the dialogue's prompts to the letter: with a stale one, the checks for 0
// would pass without testing anything.
constexpr const char* kQ3 = "bulletin not to exceed [99] or less then [10]? ";
constexpr const char* kQ5 =
    "Do you want each name to appear on the list only once (Y/n)? ";
constexpr const char* kQ6 =
    "Do you want the high score list reset every [##] days (Y/n)? ";
constexpr const char* kQ7 = "reset not to exceed [99] or less then [10]? ";
constexpr const char* kQ10 =
    "What is the number for the Comet Rally display bulletin? ";

// Typed answers are not part of the expected screen. A question starts by ending the line before
// it, which gives the blank line at the top. The extra line end after the first answer gives the
// blank line before the second question, and the one after the number gives the last.
TEST(CreateDialogue, TheWholeScreenOfAFixedMonthlyList) {
  Dialogue d({"Y", "F", "20", "30", "Y", "N", "C:\\BBS\\C.ASC", "", "7"});
  d.Run();
  EXPECT_EQ(d.t.console.screen,
            "\n"
            "Do you really want to create a new high score data file (Y/n)? \n"
            "\n"
            "Do you want the # of names stored in the high score\n"
            "bulletin to be [F]ixed or [V]ariable (F/v)? \n"
            "Enter the max # of names to be stored in the high score\n"
            "bulletin not to exceed [99] or less then [10]? \n"
            "Enter the max # of names to be stored in the high score\n"
            "file not to exceed [99] or less then [20]? \n"
            "Do you want each name to appear on the list only once (Y/n)? \n"
            "Do you want the high score list reset every [##] days (Y/n)? \n"
            "Enter the full drive:\\path\\filename for the Comet Rally ASCII\n"
            "display bulletin or just <ENTER> for no bulletin update? \n"
            "Enter the full drive:\\path\\filename for the Comet Rally ANSI\n"
            "display bulletin or just <ENTER> for no bulletin update? \n"
            "What is the number for the Comet Rally display bulletin? \n"
            "\n");
  const ScoreFileHeader& h = d.answers.header;
  EXPECT_TRUE(d.answers.confirmed);
  EXPECT_EQ(h.fixedBulletin, 1);
  EXPECT_EQ(h.bulletinLimit, 20);
  EXPECT_EQ(h.fileLimit, 30);
  EXPECT_EQ(h.uniqueNames, 1);
  EXPECT_EQ(h.resetDays, 0);
  EXPECT_EQ(h.period.nextResetDate.Text(), "02-28-2026");
  EXPECT_EQ(h.period.priorPeriodEnd.Text(), "01-31-2026");
  EXPECT_EQ(h.period.priorPeriodStart.Text(), "01-01-2026");
  EXPECT_EQ(d.answers.asciiBulletinPath, "C:\\BBS\\C.ASC");
  EXPECT_EQ(d.answers.ansiBulletinPath, "");
  EXPECT_EQ(d.answers.bulletinNumberText, " 7");
  // The second value of a piece is its colour; 2 is the question colour.
  EXPECT_EQ(d.t.console.pieces.back().second, 2);
}

// The dialogue compares with "N" alone, so "n" declines only because the key reaches it in upper
// case. The two answers left over must stay unread.
TEST(CreateDialogue, NoAtTheFirstQuestionAsksNothingMore) {
  for (const char* no : {"N", "n"}) {
    Dialogue d({no, "F", "20"});
    EXPECT_FALSE(d.Run().answers.confirmed);
    EXPECT_EQ(d.t.console.answersRead, 1);
  }
}

// ENTER and "x" would go on at the ordinary "(Y/n)" question; here they decline.
TEST(CreateDialogue, OverAListWithEntriesOnlyYesGoesOn) {
  struct Case {
    const char* answer;
    bool confirmed;
  } cases[] = {{"", false}, {"N", false}, {"x", false}, {"y", true}};
  for (const Case& c : cases) {
    // One script serves every row: a declined run leaves all but the first answer unread, while
    // "y" uses all eight, the two empty paths at the end leaving no number to ask for.
    Dialogue d({c.answer, "F", "", "", "Y", "N", "", ""});
    d.settings.replacesEntries = true;
    d.Run();
    EXPECT_EQ(d.answers.confirmed, c.confirmed) << '"' << c.answer << '"';
    EXPECT_EQ(d.Asked("Do you really want to create a new high score data "
                      "file (y/N)? "),
              1u);
  }
}

// The bulletin's and the file's limits: one too small is asked again
// (ENTER gives 10), 99 sets both and skips the file's question, the file's
// must reach the bulletin's, and a variable bulletin has no limit to ask.
TEST(CreateDialogue, TheLimitsAreAskedUntilTheyFit) {
  const std::string kFileAfter20 =
      "file not to exceed [99] or less then [20]? ";
  const std::string kFileAfter10 =
      "file not to exceed [99] or less then [10]? ";
  struct Case {
    std::deque<std::string> typed;
    int bulletinLimit;
    // Unset where the row leaves the file's limit unchecked.
    std::optional<int> fileLimit;
    std::vector<std::pair<std::string, size_t>> asked;  // prompt, times
  } cases[] = {
      {{"", "", "9", "05", "", "", "", "", "", "", ""}, 10, 10, {{kQ3, 3}}},
      {{"Y", "F", "99", "Y", "N", "", ""},
       99,
       99,
       {{"file not to exceed", 0}, {kQ5, 1}}},
      {{"Y", "F", "20", "19", "", "25", "Y", "N", "", ""},
       20,
       25,
       {{kFileAfter20, 3}}},
      {{"Y", "v", "", "Y", "N", "", ""},
       10,
       std::nullopt,
       {{kQ3, 0}, {kFileAfter10, 1}}},
  };
  for (const Case& c : cases) {
    // The third answer differs in every row, so it tells which one failed.
    SCOPED_TRACE(c.typed[2]);
    Dialogue d(c.typed);
    d.Run();
    EXPECT_EQ(d.answers.header.bulletinLimit, c.bulletinLimit);
    if (c.fileLimit) {
      EXPECT_EQ(d.answers.header.fileLimit, *c.fileLimit);
    }
    EXPECT_EQ(d.answers.header.fixedBulletin, c.typed[1] == "v" ? 0 : 1);
    for (const auto& [prompt, times] : c.asked) {
      EXPECT_EQ(d.Asked(prompt), times) << prompt;
    }
  }
}

// The "N" answers the reset question. If unique names were asked about, it would land there and
// turn uniqueNames to 0.
TEST(CreateDialogue, ALadderIsNeverAskedAboutUniqueNames) {
  Dialogue d({"Y", "F", "", "", "N", "", ""}, ListType::kLadder);
  d.Run();
  EXPECT_EQ(d.answers.header.uniqueNames, 1);
  EXPECT_EQ(d.Asked(kQ5), 0u);
  EXPECT_NE(d.t.console.screen.find(
                "Do you want the challenge ladder list reset every [##] days"),
            std::string::npos);
}

TEST(CreateDialogue, NoToUniqueNamesAllowsRepeats) {
  Dialogue d({"Y", "F", "", "", "N", "N", "", ""});
  d.Run();
  EXPECT_EQ(d.answers.header.uniqueNames, 0);
}

// After 5 the yes/no question returns as well as the number, so the script needs a second "Y"
// before the ENTER that gives 30.
TEST(CreateDialogue, ATooShortIntervalBringsBackTheResetQuestion) {
  Dialogue d({"Y", "F", "", "", "Y", "Y", "5", "Y", "", "", ""});
  d.Run();
  EXPECT_EQ(d.Asked(kQ6), 2u);
  EXPECT_EQ(d.Asked(kQ7), 2u);
  EXPECT_EQ(d.answers.header.resetDays, 30);  // ENTER gives 30
  EXPECT_EQ(d.answers.header.period.priorPeriodEnd.Text(), "02-14-2026");
  EXPECT_EQ(d.answers.header.period.nextResetDate.Text(), "03-16-2026");
  EXPECT_EQ(d.answers.header.period.priorPeriodStart.Text(), "01-15-2026");
}

// With asciiOnly at 1 and an empty ASCII path, the seventh answer is the last one read. The number
// stays 0, and its text keeps the leading blank.
TEST(CreateDialogue, AsciiOnlyAsksForOnePathAndNoPathAsksNoNumber) {
  Dialogue d({"Y", "F", "", "", "Y", "N", ""});
  d.settings.asciiOnly = 1;
  d.Run();
  EXPECT_EQ(d.Asked("ANSI"), 0u);
  EXPECT_EQ(d.Asked(kQ10), 0u);
  EXPECT_EQ(d.answers.bulletinNumberText, " 0");
  EXPECT_EQ(d.t.console.answersRead, 7);
}

// Blanks and letter case survive in a path, unlike in the one-key answers. Either path being
// non-empty is enough to bring the number question.
TEST(CreateDialogue, PathsAreKeptAsTypedAndAnAnsiPathAloneAsksTheNumber) {
  Dialogue d({"Y", "F", "", "", "Y", "N", "", "  c:\\Bbs\\C.ANS ", "12"});
  d.Run();
  EXPECT_EQ(d.answers.ansiBulletinPath, "  c:\\Bbs\\C.ANS ");
  EXPECT_EQ(d.answers.bulletinNumber, 12);
}

// 40000 is above 32767, the largest 16-bit value, and must fail rather than wrap to a negative
// number.
TEST(CreateDialogue, ABulletinNumberOutsideSixteenBitsIsAFailure) {
  Dialogue d({"Y", "F", "", "", "Y", "N", "X.ASC", "", "40000"});
  EXPECT_EQ(testing::FailureCode([&] { d.Run(); }), code::kOverflow);
}

// A bulletin name that stands for another file of the run is asked again
// at a terminal; piped answers go on as they are (the action refuses them).
TEST(CreateDialogue, ABulletinNamedLikeTheListIsAskedAgainAtATerminal) {
  for (bool typed : {true, false}) {
    // At a terminal, scores.scr and a.asc are each refused and the next answer is taken. Piped,
    // scores.scr and A.ASC become the two paths, and a.asc goes to the number question.
    Dialogue d({"Y", "F", "", "", "Y", "N", "scores.scr", "A.ASC", "a.asc",
                "A.ANS", "7"});
    d.t.console.typed = typed;
    // For the ASCII question the second argument is empty, so only the list can collide there.
    d.settings.collision =
        [](std::string_view name,
           std::string_view ascii) -> std::optional<std::string> {
      if (name == "scores.scr") return "the list, SCORES.SCR";
      if (SameIgnoringCase(name, ascii)) return "the ASCII bulletin";
      return std::nullopt;
    };
    d.Run();
    if (typed) {
      EXPECT_EQ(d.answers.asciiBulletinPath, "A.ASC");
      EXPECT_EQ(d.answers.ansiBulletinPath, "A.ANS");
      EXPECT_EQ(d.Asked("That name stands for the list, SCORES.SCR; give "
                        "another one."),
                1u);
      EXPECT_EQ(d.Asked("That name stands for the ASCII bulletin; give "
                        "another one."),
                1u);
    } else {
      EXPECT_EQ(d.answers.asciiBulletinPath, "scores.scr");
      EXPECT_EQ(d.answers.ansiBulletinPath, "A.ASC");
      EXPECT_EQ(d.Asked("That name stands for"), 0u);
    }
  }
}

}  // namespace
}  // namespace mq
