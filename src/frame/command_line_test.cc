#include "frame/command_line.h"

#include <gtest/gtest.h>

namespace mq {
namespace {

TEST(ParseCommandLine, EachLineChoosesOneAction) {
  struct Case {
    const char* line;
    Action action;
    int16_t days;
  } cases[] = {
      {"", Action::kHelp, 0},
      {"     ", Action::kHelp, 0},
      {"/help", Action::kHelp, 0},
      {"--help", Action::kHelp, 0},
      {"-h", Action::kHelp, 0},
      {"/?", Action::kHelp, 0},
      {"SCORES.SCR /HELP", Action::kHelp, 0},
      {"SCORES.SCR /CREATE /HELP", Action::kCreate, 0},  // word 3 not looked at
      {"--version", Action::kVersion, 0},
      {"scores.scr    /create", Action::kCreate, 0},
      {"SCORES.SCR /PURGE:07", Action::kPurge, 7},
      {"SCORES.SCR /PURGE:7", Action::kPurge, 7},
      {"SCORES.SCR /purge:21", Action::kPurge, 21},
      {"SCORES.SCR /PURGE:100", Action::kPurge, 100},
      {"SCORES.SCR /PURGE:365", Action::kPurge, 365},
      {"SCORES.SCR /PURGE:32767", Action::kPurge, 32767},
      {"SCORES.SCR /PURGE:00032767", Action::kPurge, 32767},
      // Anything but a whole number of 1 to 32767 days is refused: a count
      // read short would purge more than was asked.
      {"SCORES.SCR /PURGE:", Action::kRefused, 0},
      {"SCORES.SCR /PURGE:0", Action::kRefused, 0},
      {"SCORES.SCR /PURGE:00", Action::kRefused, 0},
      {"SCORES.SCR /PURGE:-5", Action::kRefused, 0},
      {"SCORES.SCR /PURGE:+5", Action::kRefused, 0},
      {"SCORES.SCR /PURGE:1d", Action::kRefused, 0},
      {"SCORES.SCR /PURGE:XY", Action::kRefused, 0},
      {"SCORES.SCR /PURGE:7.5", Action::kRefused, 0},
      {"SCORES.SCR /PURGE:32768", Action::kRefused, 0},
      // A preview takes its day count by the same rule.
      {"SCORES.SCR /PREVIEW:21", Action::kPreview, 21},
      {"scores.scr /preview:07", Action::kPreview, 7},
      {"SCORES.SCR /PREVIEW:32767", Action::kPreview, 32767},
      {"SCORES.SCR /PREVIEW:", Action::kRefused, 0},
      {"SCORES.SCR /PREVIEW:0", Action::kRefused, 0},
      {"SCORES.SCR /PREVIEW:-5", Action::kRefused, 0},
      {"SCORES.SCR /PREVIEW:1d", Action::kRefused, 0},
      {"SCORES.SCR /PREVIEW:32768", Action::kRefused, 0},
      {"SCORES.SCR /PREVIEW", Action::kRefused, 0},
      // Lines that name no action.
      {"/CREATE", Action::kRefused, 0},  // in slot 1, slot 2 empty
      {"SCORES.SCR", Action::kRefused, 0},
      {"SCORES.SCR /BOGUS", Action::kRefused, 0},
      {"SCORES.SCR /PURG:21", Action::kRefused, 0},
      {"SCORES.SCR -purge", Action::kRefused, 0},
      {"SCORES.SCR /CREAT", Action::kRefused, 0},
      {"SCORES.SCR /PURGE 21", Action::kRefused, 0},
      {"/PURGE:21 SCORES.SCR", Action::kRefused, 0},
      {"SCORES.SCR\t/PURGE:07", Action::kRefused, 0},  // a tab is no blank
  };
  for (const Case& c : cases) {
    Command command = ParseCommandLine(c.line);
    EXPECT_EQ(command.action, c.action) << '"' << c.line << '"';
    EXPECT_EQ(command.purgeDays, c.days) << '"' << c.line << '"';
    EXPECT_EQ(command.refusal.empty(), c.action != Action::kRefused)
        << '"' << c.line << '"';
  }
}

TEST(ParseCommandLine, TheNameUpperCasedAndAsTypedAndARefusalQuotesTheLine) {
  // The blanks at both ends are trimmed first, and the name is kept in two forms, upper-cased for
  // use and as typed for messages.
  Command command = ParseCommandLine("  scores.scr    /create  ");
  EXPECT_EQ(command.scoreFileName, "SCORES.SCR");
  EXPECT_EQ(command.typedName, "scores.scr");
  // The quote keeps the typed letter case but not the outer blanks.
  EXPECT_NE(ParseCommandLine(" Scores.scr /purg:21 ")
                .refusal.find("\"Scores.scr /purg:21\""),
            std::string::npos);
  // A bad day count quotes only the second word, not the whole line.
  EXPECT_NE(ParseCommandLine("x /purge:1d").refusal.find("\"/purge:1d\""),
            std::string::npos);
  // A line feed or an escape in the line does not reach the message raw.
  EXPECT_NE(ParseCommandLine("\nA\x1b[2J").refusal.find("\"^JA^[[2J\""),
            std::string::npos);
  // A CR does not separate words, so "a\rb" is one name; its code 13 is shown as ^M.
  EXPECT_EQ(ParseCommandLine("a\rb /purge:21").typedName, "a^Mb");
}

// The fixed screen for its own words; the newer spellings add the lines on
// the newer words.
TEST(ParseCommandLine, OnlyTheNewerHelpWordsAskForTheNewerWords) {
  for (const char* line : {"", "/HELP", "/?", "SCORES.SCR /help"}) {
    EXPECT_FALSE(ParseCommandLine(line).newerWords) << line;
  }
  for (const char* line : {"--help", "-H", "SCORES.SCR --HELP"}) {
    Command command = ParseCommandLine(line);
    EXPECT_EQ(command.action, Action::kHelp) << line;
    EXPECT_TRUE(command.newerWords) << line;
  }
}

// A refusal names the words that would ask for something, the preview's
// with its own example.
TEST(ParseCommandLine, ARefusalNamesTheWordsThatAskForSomething) {
  EXPECT_EQ(ParseCommandLine("SCORES.SCR /PREVIEW").refusal,
            "\"SCORES.SCR /PREVIEW\" asks for nothing: give a file name and "
            "/CREATE, /PURGE:days or /PREVIEW:days, or /HELP for the help "
            "screen");
  EXPECT_EQ(ParseCommandLine("x /Preview:1d").refusal,
            "\"/Preview:1d\" is not a day count: give a whole number of days "
            "from 1 to 32767 after the colon, as in /PREVIEW:21");
}

// A refused line that asked for a purge is still a purge's, for the run
// log, which names the action as typed.
TEST(ParseCommandLine, WhatWordTwoAskedForIsKeptThoughTheLineIsRefused) {
  struct Case {
    const char* line;
    Action asked;
    const char* typedAction;
  } cases[] = {
      {"scores.scr /Purge:21", Action::kPurge, "/Purge:21"},
      {"SCORES.SCR /PURGE:0", Action::kPurge, "/PURGE:0"},
      {"SCORES.SCR /PURGE", Action::kPurge, "/PURGE"},
      {"SCORES.SCR /create", Action::kCreate, "/create"},
      {"SCORES.SCR /CREAT", Action::kRefused, "/CREAT"},
      {"/PURGE:21", Action::kRefused, ""},
      {"SCORES.SCR /help", Action::kHelp, "/help"},
      {"SCORES.SCR /PREVIEW:0", Action::kRefused, "/PREVIEW:0"},
  };
  for (const Case& c : cases) {
    Command command = ParseCommandLine(c.line);
    EXPECT_EQ(command.asked, c.asked) << c.line;
    EXPECT_EQ(command.typedAction, c.typedAction) << c.line;
  }
}

TEST(SplitCommandLine, SplitsAtBlanksIntoSlotsOneToSix) {
  // Eight words for six slots; slot 0 stays empty because filling starts at 1.
  CommandWords words = SplitCommandLine("1 2 3 4 5 6 7 8");
  EXPECT_EQ(words[0], "");
  EXPECT_EQ(words[6], "6");  // words past the sixth are dropped
  // The tab stays inside the first word, and the two blanks separate like one, leaving no empty
  // word between.
  words = SplitCommandLine("A\tB  C");
  EXPECT_EQ(words[1], "A\tB");
  EXPECT_EQ(words[2], "C");
  EXPECT_EQ(words[3], "");
}

}  // namespace
}  // namespace mq
