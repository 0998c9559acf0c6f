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
      {"SCORES.SCR /HELP", Action::kHelp, 0},
      {"SCORES.SCR /CREATE /HELP", Action::kCreate, 0},  // word 3 not looked at
      {"scores.scr    /create", Action::kCreate, 0},
      {"/CREATE", Action::kNothing, 0},  // in slot 1, slot 2 empty
      {"SCORES.SCR", Action::kNothing, 0},
      {"SCORES.SCR /BOGUS", Action::kNothing, 0},
      {"SCORES.SCR /PURGE:07", Action::kPurge, 7},
      {"SCORES.SCR /PURGE:7", Action::kPurge, 7},
      {"SCORES.SCR /purge:21", Action::kPurge, 21},
      {"SCORES.SCR /PURGE:123", Action::kPurge, 12},
      {"SCORES.SCR /PURGE:", Action::kNothing, 0},
      {"SCORES.SCR /PURGE:XY", Action::kNothing, 0},
      {"SCORES.SCR /PURGE:X1", Action::kNothing, 0},
      {"SCORES.SCR /PURGE:00", Action::kNothing, 0},
      {"SCORES.SCR /PURGE:-5", Action::kNothing, 0},  // never "every entry"
      {"SCORES.SCR /PURGE:+5", Action::kPurge, 5},
      {"SCORES.SCR /PURGE:7X", Action::kPurge, 7},
      {"SCORES.SCR\t/PURGE:07", Action::kNothing, 0},  // a tab is no blank
      {"SCORES.SCR /PURGE 07", Action::kNothing, 0},
  };
  for (const Case& c : cases) {
    Command command = ParseCommandLine(c.line);
    EXPECT_EQ(command.action, c.action) << '"' << c.line << '"';
    EXPECT_EQ(command.purgeDays, c.days) << '"' << c.line << '"';
  }
  EXPECT_EQ(ParseCommandLine("  scores.scr    /create  ").scoreFileName,
            "SCORES.SCR");
}

TEST(SplitCommandLine, SplitsAtBlanksIntoSlotsOneToSix) {
  CommandWords words = SplitCommandLine("1 2 3 4 5 6 7 8");
  EXPECT_EQ(words[0], "");
  EXPECT_EQ(words[6], "6");  // words past the sixth are dropped
  words = SplitCommandLine("A\tB  C");
  EXPECT_EQ(words[1], "A\tB");
  EXPECT_EQ(words[2], "C");
  EXPECT_EQ(words[3], "");
}

}  // namespace
}  // namespace mq
