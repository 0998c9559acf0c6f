// What the two actions tell the sysop: the purge's summary and its warning
// of a run from the wrong folder, the create's settings and its message
// when the definition file is missing.
#include <gtest/gtest.h>

#include <algorithm>

#include "doorlib/testing/fixture.h"
#include "frame/run.h"
#include "frame/shipped.h"
#include "frame/test_run.h"

namespace mq {
namespace {

using testing::ListText;

using testing::TestRun;

// The month's only play was an empty slot's: the purge takes it, and the
// month rolls over in the same run, the kept leader now the prior leader.
TEST(PurgeSummary, APurgeThatTakesTheMonthsOnlyPlaysRollsTheMonthOver) {
  TestRun r;
  const std::string second = "500,Second,0,,,0,,,,01-28-2026";
  r.t.files.files["SCORES.SCR"] =
      ListText(" 99, 10, 2, 1, 1, 0, 0, 0, 0,01-31-2026,12-31-2025,12-01-2025",
               {"0,No Name,0,,,0,,,,02-01-2026", second});
  EXPECT_EQ(r.Run("SCORES.SCR /PURGE:30"), 0);
  const std::string& saved = r.t.files.files["SCORES.SCR"];
  EXPECT_EQ(saved.substr(0, saved.find('\r')),
            " 99, 10, 1, 1, 1, 0, 0, 0, 0,02-28-2026,01-31-2026,01-01-2026");
  EXPECT_NE(saved.find("\r\n" + second + "\r\ntitle\r\n"), std::string::npos);
  EXPECT_NE(r.t.files.files["SCORES.ASC"].find(
                "The high score leader for 01-01-2026 to 01-31-2026 was"),
            std::string::npos);
  EXPECT_NE(r.t.files.files["SCORES.ASC"].find("Second with 500 points."),
            std::string::npos);
  EXPECT_NE(r.t.console.screen.find("Done: SCORES.SCR: 1 entry kept, 1 "
                                    "removed (1 empty place), the month "
                                    "rolled over, 0 player files deleted.\n"),
            std::string::npos)
      << r.t.console.screen;
  EXPECT_EQ(r.Logged("read SCORES.SCR"), 1u);
  EXPECT_EQ(r.Logged("commit SCORES.SCR"), 1u);
}

TEST(PurgeSummary, AResetSaysHowManyEntriesItCleared) {
  for (auto [entries, said] :
       {std::pair{std::vector<std::string>{"1,A,,,,0,,,,02-13-2026"},
                  "the list was reset (1 entry cleared)"},
        {{"1,A,,,,0,,,,02-13-2026", "0,No Name,,,,0,,,,02-13-2026",
          "3,C,,,,0,,,,01-01-2026"},
         "the list was reset (3 entries cleared)"}}) {
    TestRun r;
    r.t.files.files["SCORES.SCR"] =
        ListText(" 99, 10, " + std::to_string(entries.size()) +
                     ", 1, 1, 0, 0, 0, 30,02-14-2026,01-15-2026,12-16-2025",
                 entries);
    EXPECT_EQ(r.Run("SCORES.SCR /PURGE:21"), 0);
    EXPECT_NE(r.t.console.screen.find("Done: SCORES.SCR: 0 entries kept, 0 "
                                      "removed, " +
                                      std::string(said) +
                                      ", 0 player files deleted.\n"),
              std::string::npos)
        << r.t.console.screen;
  }
}

// After the "Done" line: each player removed, each entry kept for its date,
// each player file that stayed; each group in list order.
TEST(PurgeSummary, NamesEachPlayerRemovedAndEachDateThatCannotBeRead) {
  TestRun r;
  const std::string longName(130, 'L');
  r.t.files.files["SCORES.SCR"] =
      ListText(" 99, 10, 7, 1, 1, 0, 0, 0, 0,02-28-2026,01-31-2026,01-01-2026",
               {"1,Old Timer,,,,0,,,OLD.PLR,01-05-2026",
                "2,Letters,,,,0,,,LETTERS.PLR,xx-yy-zzzz",
                "0,No Name,,,,0,,,,01-01-2026", "3,Young,,,,0,,,,02-13-2026",
                "4," + longName + ",,,,0,,,GONE.PLR,12-24-2025",
                "5,Month 13,,,,0,,,,13-01-2026", "0,No Name,,,,0,,,,\x1b[2J"});
  r.t.files.files["OLD.PLR"] = "saved game";
  r.t.files.files["LETTERS.PLR"] = "saved game";
  EXPECT_EQ(r.Run("SCORES.SCR /PURGE:21"), 0);
  EXPECT_EQ(r.t.console.screen,
            "Purging SCORES.SCR of all entries over 21 days old.\n"
            "Done: SCORES.SCR: 3 entries kept, 4 removed (2 players, 2 empty "
            "places), no period change, 1 "
            "player file deleted.\n"
            "Removed: Old Timer, last played 01-05-2026.\n"
            "Removed: " +
                longName.substr(0, 100) +
                "..., last played 12-24-2025.\n"
                "Kept: Letters: its date \"xx-yy-zzzz\" cannot be read.\n"
                "Kept: Month 13: its date \"13-01-2026\" cannot be read.\n"
                "Player file not deleted: GONE.PLR: not found.\n"
                "Bulletins written: SCORES.ASC.\n");
  // An entry that cannot be dated keeps its player file.
  EXPECT_EQ(r.t.files.files.count("LETTERS.PLR"), 1u);
  EXPECT_EQ(r.t.files.files.count("OLD.PLR"), 0u);
}

// A purge run from a folder other than the door's: the list's relative
// names stand beside the list, not in the current folder.
// Text from the list reaches the sysop's terminal and the run log only as
// text: an escape sequence in a name would clear the screen, or worse.
TEST(PurgeSummary, TextFromTheListSendsTheTerminalNoCommand) {
  TestRun r;
  r.environment.emplace("MQUTIL_LOG", "RUN.LOG");
  r.t.files.files["SCORES.SCR"] =
      ListText(" 99, 10, 2, 1, 1, 0, 0, 0, 0,02-28-2026,01-31-2026,01-01-2026",
               {"7,Esc\x1b[2Jname,,,,0,,,SAVE\x1b]0;X\x07.PLR,01-01-2026",
                "9,Cent\x9b,,,,0,,,,02-13-2026"},
               "B\x1b[2J.ASC\r\n\r\n");
  EXPECT_EQ(r.Run("SCORES.SCR /PURGE:21"), 0);
  const std::string& screen = r.t.console.screen;
  EXPECT_EQ(screen.find('\x1b'), std::string::npos) << screen;
  EXPECT_NE(screen.find("Removed: Esc^[[2Jname, last played 01-01-2026.\n"),
            std::string::npos)
      << screen;
  EXPECT_NE(screen.find("Player file not deleted: SAVE^[]0;X^G.PLR: not "
                        "found.\n"),
            std::string::npos)
      << screen;
  EXPECT_NE(screen.find("Bulletins written: B^[[2J.ASC.\n"), std::string::npos)
      << screen;
  // The log is UTF-8, as a UTF-8 console shows the list's code page 437.
  const std::string& log = r.t.files.files["RUN.LOG"];
  EXPECT_EQ(log.find('\x1b'), std::string::npos) << log;
  EXPECT_EQ(log.find('\x9b'), std::string::npos) << log;
  r.t.files.files["SCORES.SCR"] =
      ListText(" 99, 10, 0, 1, 1, 0, 0, 0, 0,02-28-2026,01-31-2026,01-01-2026",
               {}, "NO\x9b\x1b\\B.ASC\r\n\r\n");
  EXPECT_EQ(r.Run("SCORES.SCR /PURGE:21"), code::kPathNotFound);
  EXPECT_NE(r.t.files.files["RUN.LOG"].find("NO\xc2\xa2^[\\B.ASC"),
            std::string::npos)
      << r.t.files.files["RUN.LOG"];
}

// A purge that fails part-way among the bulletins says which it wrote
// before, and so does its line in the run log.
TEST(PurgeSummary, ABulletinThatFailsLeavesTheOnesBeforeItNamed) {
  TestRun r;
  r.environment.emplace("MQUTIL_LOG", "RUN.LOG");
  r.t.files.files["SCORES.SCR"] =
      ListText(" 99, 10, 0, 1, 1, 0, 0, 0, 0,02-28-2026,01-31-2026,01-01-2026",
               {}, "SCORES.ASC\r\nNOWHERE\\SCORES.ANS\r\n");
  EXPECT_EQ(r.Run("SCORES.SCR /PURGE:21"), code::kPathNotFound);
  EXPECT_NE(r.t.console.screen.find("Bulletins written: SCORES.ASC.\n"
                                    "Path not found.\n"),
            std::string::npos)
      << r.t.console.screen;
  EXPECT_NE(r.t.files.files["RUN.LOG"].find(
                "1 bulletin written; Path not found. The file: "
                "NOWHERE\\SCORES.ANS."),
            std::string::npos)
      << r.t.files.files["RUN.LOG"];
}

TEST(PurgeWarning, NamesBesideTheListButNotInTheCurrentFolderAreWarnedOf) {
  const std::string warning =
      "mq38util: warning: names in DOORS\\SCORES.SCR follow the current "
      "folder ., but SCORES.ASC is beside the list in DOORS";
  struct Case {
    const char* list;
    std::vector<std::string> files;  // there, other than the list
    std::string local;               // what standard error shows
  } cases[] = {
      {"DOORS\\SCORES.SCR",
       {"DOORS\\SCORES.ASC", "DOORS\\P1.PLR", "DOORS\\P2.PLR"},
       warning + ", and so are 2 more names.\n"},
      {"DOORS\\SCORES.SCR",
       {"DOORS\\SCORES.ASC", "DOORS\\P1.PLR"},
       warning + ", and so is 1 more name.\n"},
      {"DOORS\\SCORES.SCR", {"DOORS\\SCORES.ASC"}, warning + ".\n"},
      // Found in the current folder: the names follow it, as they should.
      {"DOORS\\SCORES.SCR",
       {"SCORES.ASC", "P1.PLR", "P2.PLR", "DOORS\\SCORES.ASC", "DOORS\\P1.PLR"},
       ""},
      // Nowhere: a new bulletin, players without files.
      {"DOORS\\SCORES.SCR", {}, ""},
      // The list in the current folder: there is no other folder.
      {"SCORES.SCR", {"SCORES.ASC", "P1.PLR"}, ""},
  };
  for (const Case& c : cases) {
    TestRun r;
    r.t.files.files[c.list] = ListText(
        " 99, 10, 5, 1, 1, 0, 0, 0, 0,02-28-2026,01-31-2026,01-01-2026",
        {"1,A,,,,0,,,P1.PLR,02-13-2026", "2,B,,,,0,,,P2.PLR,02-13-2026",
         // Absolute names, and a misshapen entry's, are not looked at.
         "3,C,,,,0,,,\\P3.PLR,02-13-2026", "4,D,,,,0,,,C:P4.PLR,02-13-2026",
         "5,E,x,,,0,,,P5.PLR,,02-13-2026"},
        "SCORES.ASC\r\n\\SCORES.ANS\r\n");
    for (const char* name :
         {"DOORS\\\\P3.PLR", "DOORS\\C:P4.PLR", "DOORS\\P5.PLR"}) {
      r.t.files.files[name] = "";
    }
    for (const std::string& name : c.files) r.t.files.files[name] = "";
    EXPECT_EQ(r.Run(std::string(c.list) + " /PURGE:21"), 0);
    EXPECT_EQ(r.t.console.local, c.local) << c.list << c.files.size();
    EXPECT_EQ(r.Logged("commit " + std::string(c.list)), 1u);
  }
}

constexpr const char* kDefinition = "MQ38UTIL";

// What the new list was given is stated setting by setting, so that an
// answer that landed on the wrong question shows.
TEST(CreateSummary, StatesEverySettingWritten) {
  struct Case {
    std::string definition;
    Environment environment;
    std::deque<std::string> answers;
    std::string settings;
  } cases[] = {
      {testing::Fixture("create/MQ38UTIL"),
       {},
       {"Y", "F", "20", "30", "Y", "N", "C:\\BBS\\C.ASC", "C:\\BBS\\C.ANS",
        "7"},
       "  Kind:           high score list, each name once\n"
       "  File limit:     30 names\n"
       "  Positions:      20, fixed\n"
       "  Reset:          monthly\n"
       "  Plain bulletin: C:\\BBS\\C.ASC\n"
       "  ANSI bulletin:  C:\\BBS\\C.ANS\n"
       "  Bulletin #:     7\n"},
      {testing::Fixture("create/MQ38UTIL"),
       {},
       {"Y", "V", "12", "N", "Y", "", "", ""},
       "  Kind:           high score list, a name may appear more than once\n"
       "  File limit:     12 names\n"
       "  Positions:      variable, one for each entry and at least 10\n"
       "  Reset:          every 30 days, next on 03-16-2026\n"
       "  Plain bulletin: none\n"
       "  ANSI bulletin:  none\n"},
      // One ENTER too many at the plain bulletin's question.
      {testing::Fixture("create/MQ38UTIL"),
       {},
       {"Y", "F", "20", "30", "Y", "N", "", "C:\\BBS\\C.ASC", "7"},
       "  Kind:           high score list, each name once\n"
       "  File limit:     30 names\n"
       "  Positions:      20, fixed\n"
       "  Reset:          monthly\n"
       "  Plain bulletin: none\n"
       "  ANSI bulletin:  C:\\BBS\\C.ASC (not written without a plain "
       "bulletin)\n"
       "  Bulletin #:     7\n"},
      {"Comet Ladder\r\n3\r\n0\r\npoints\r\n",
       {{"MQUTIL_ASCII_ONLY", "1"}},
       {"Y", "F", "99", "Y", "45", "C:\\BBS\\C.ASC", "3"},
       "  Kind:           challenge ladder, each name once\n"
       "  File limit:     99 names\n"
       "  Positions:      99, fixed\n"
       "  Reset:          every 45 days, next on 03-31-2026\n"
       "  @X bulletin:    C:\\BBS\\C.ASC\n"
       "  Bulletin #:     3\n"},
  };
  for (const Case& c : cases) {
    TestRun r;
    r.environment = c.environment;
    r.t.files.files[kDefinition] = c.definition;
    r.t.console.answers = c.answers;
    EXPECT_EQ(r.Run("SCORES.SCR /CREATE"), 0);
    const std::string& screen = r.t.console.screen;
    size_t created = screen.find("Created SCORES.SCR.\n");
    ASSERT_NE(created, std::string::npos) << screen;
    EXPECT_EQ(screen.substr(created + 20), c.settings);
  }
}

// The line that names the missing definition file, and the one after the
// create-first message that says where such a file comes from, come before
// its pause of 4 seconds, not after it.
TEST(CreateSummary, AMissingDefinitionIsNamedBeforeThePause) {
  struct Clock : testing::FakeClock {
    const testing::FakeConsole* console = nullptr;
    std::string localAtPause;
    void Sleep(double seconds) override {
      localAtPause = console->local;
      FakeClock::Sleep(seconds);
    }
  } clock;
  testing::TestMachine t;
  clock.console = &t.console;
  Environment environment;
  Machine machine{t.console,  clock,       t.files,
                  t.identity, environment, "scores.scr /create"};
  EXPECT_EQ(RunUtility(machine), 53);
  EXPECT_EQ(clock.pauses, std::vector<double>{4.0});
  EXPECT_EQ(clock.localAtPause,
            "mq38util: the definition file MQ38UTIL (MQ38UTIL), which the door "
            "writes, does not exist; scores.scr was not created.\n"
            "mq38util: a definition file comes from the door, which writes "
            "MQ38UTIL for a create; a sample is shipped in " +
                std::string(SamplesFolder()) + ".\n");
}

}  // namespace
}  // namespace mq
