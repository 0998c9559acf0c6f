// The run log (MQUTIL_LOG): one line for each create and purge run, refused
// ones included, of five fields; a log that cannot be written costs one
// warning and changes nothing else.
#include "frame/run_log.h"

#include <gtest/gtest.h>

#include "doorlib/testing/fixture.h"
#include "frame/test_run.h"

namespace mq {
namespace {

using testing::Fixture;
using testing::TestRun;

constexpr const char* kWhen = "2026-02-14 10:15:00\t";

TestRun Logging(Environment more = {}) {
  more.emplace("MQUTIL_LOG", "RUN.LOG");
  return TestRun::OverTheExample(std::move(more));
}

TEST(RunLog, EachRunOfACreateOrAPurgeAddsItsLine) {
  std::string farBulletin = Fixture("purge/SCORES.SCR");
  farBulletin.replace(farBulletin.find("  SCORES.ASC  "), 14,
                      "NO\tWHERE\\B.ASC");
  struct Case {
    const char* line;
    Environment environment;
    std::string list;
    std::string logged;  // after the date and time
  } cases[] = {
      {"scores.scr /purge:21",
       {{"MQUTIL_BACKUP", "1"}},
       Fixture("purge/SCORES.SCR"),
       "SCORES.SCR\t/purge:21\tstatus 0\t2 entries kept, 2 removed (1 player, "
       "1 empty place), no "
       "period change, 1 player file deleted and 0 not deleted, backup "
       "SCORES.SCR.bak, 2 bulletins written"},
      {"GONE.SCR /PURGE:21",
       {},
       "",
       "GONE.SCR\t/PURGE:21\tstatus 53\tFile not found. The file: GONE.SCR."},
      {"SCORES.SCR /Purge:0",
       {},
       "",
       "SCORES.SCR\t/Purge:0\tstatus 2\t\"/Purge:0\" is not a day count: give "
       "a whole number of days from 1 to 32767 after the colon, as in "
       "/PURGE:21; nothing was done."},
      {"SCORES.SCR /PURGE",
       {},
       "",
       "SCORES.SCR\t/PURGE\tstatus 2\t\"SCORES.SCR /PURGE\" asks for nothing: "
       "give a file name and /CREATE, /PURGE:days or /PREVIEW:days, or /HELP "
       "for the help screen; nothing was done."},
      {"SCORES.SCR /CREATE",
       {{"MQUTIL_BACKUP", "yes"}},
       "",
       "SCORES.SCR\t/CREATE\tstatus 2\tMQUTIL_BACKUP is \"yes\", which is not "
       "a whole number from 0 to 1; nothing was done."},
      // A failure after the summary gives both; a tab in a name is a blank.
      {"SCORES.SCR /PURGE:21",
       {},
       farBulletin,
       "SCORES.SCR\t/PURGE:21\tstatus 76\t2 entries kept, 2 removed (1 player, "
       "1 empty place), no "
       "period change, 1 player file deleted and 0 not deleted, 0 bulletins "
       "written; Path not found. The file: NO WHERE\\B.ASC."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    TestRun r = Logging(c.environment);
    if (!c.list.empty()) r.t.files.files["SCORES.SCR"] = c.list;
    r.t.files.files["RUN.LOG"] = "an earlier line\n";
    r.Run(c.line);
    EXPECT_EQ(r.t.files.files["RUN.LOG"],
              "an earlier line\n" + std::string(kWhen) + c.logged + "\n");
    EXPECT_EQ(r.t.console.local.find("run log"), std::string::npos);
  }
}

TEST(RunLog, ACreateDeclinedOrDoneSaysSo) {
  for (const char* first : {"N", "Y"}) {
    SCOPED_TRACE(first);
    TestRun r = Logging({{"MQUTIL_BACKUP", "1"}});
    r.t.files.files["MQ38UTIL"] = Fixture("create/MQ38UTIL");
    r.t.console.answers = {first, "F", "20", "30", "Y", "N", "", ""};
    EXPECT_EQ(r.Run("scores.scr /create"), 0);
    EXPECT_EQ(r.t.files.files["RUN.LOG"],
              std::string(kWhen) + "SCORES.SCR\t/create\tstatus 0\t" +
                  (first[0] == 'N' ? "declined at the first question"
                                   : "created, backup SCORES.SCR.bak") +
                  "\n");
  }
}

// Only what writes the list is logged: not the help, the version, a
// preview, or a line that asks for neither.
TEST(RunLog, AHelpOrVersionRunIsNotLogged) {
  for (const char* line :
       {"", "SCORES.SCR /HELP", "--version", "SCORES.SCR /PREVIEW:21",
        "X.SCR /FOO", "/PURGE:21"}) {
    SCOPED_TRACE(line);
    TestRun r = Logging();
    EXPECT_EQ(r.Run(line) == 0, line[0] != 'X' && line[0] != '/');
    EXPECT_EQ(r.t.files.files.count("RUN.LOG"), 0u);
    EXPECT_EQ(r.Logged("open to append RUN.LOG"), 0u);
  }
}

// A log that cannot be opened or written is one warning; the run does its
// work and ends as it would have.
TEST(RunLog, ALogThatCannotBeWrittenIsOneWarningAndNothingMore) {
  for (const char* kind : {"open", "append"}) {
    SCOPED_TRACE(kind);
    TestRun r = Logging();
    r.t.files.FailAt(kind, "RUN.LOG", code::kPermissionDenied);
    EXPECT_EQ(r.Run("SCORES.SCR /PURGE:21"), 0);
    EXPECT_EQ(r.t.files.files["SCORES.SCR"], Fixture("purge/SCORES.SCR.after"));
    EXPECT_EQ(r.t.console.local,
              "mq38util: warning: no line was written to the run log: "
              "Permission denied. The file: RUN.LOG.\n");
  }
}

// A log named like another file of the run would have its line written
// into that file: the run is refused before anything is written, and the
// log gets no line.
TEST(RunLog, ALogNamedLikeAnotherFileOfTheRunIsRefused) {
  for (const char* name : {"scores.scr", "SCORES.SCR.BAK", "SCORES.ASC"}) {
    SCOPED_TRACE(name);
    TestRun r = Logging({{"MQUTIL_BACKUP", "1"}});
    r.environment["MQUTIL_LOG"] = name;
    EXPECT_EQ(r.Run("SCORES.SCR /PURGE:21"), code::kBadFileName);
    EXPECT_EQ(r.t.files.files["SCORES.SCR"], Fixture("purge/SCORES.SCR"));
    // Not even an empty file is left where the log would have been.
    EXPECT_EQ(r.t.files.Contents(name),
              name[0] == 's' ? std::optional(Fixture("purge/SCORES.SCR"))
                             : std::nullopt);
    EXPECT_NE(r.t.console.screen.find("It is the run log, and it stands for"),
              std::string::npos);
    EXPECT_NE(r.t.console.local.find("no line was written to the run log"),
              std::string::npos);
  }
}

// Checked before it is opened: a log named like the list, or like a
// temporary file, is never made, so no empty list is left to fail every
// later purge.
TEST(RunLog, ALogNamedLikeAFileKnownBeforeTheRunIsNeverMade) {
  struct Case {
    const char* log;
    const char* line;
    const char* answers;
  };
  const Case cases[] = {
      {"SCORES.SCR", "SCORES.SCR /PURGE:21", ""},
      {"SCORES.SCR", "SCORES.SCR /CREATE", "Y\nF\n20\n30\nY\nN\n\n\n"},
      {".SCORES.SCR.mq-abc123", "SCORES.SCR /PURGE:21", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.log) + " " + c.line);
    TestRun r;
    r.environment.emplace("MQUTIL_LOG", c.log);
    r.t.files.files["MQ38UTIL"] = Fixture("create/MQ38UTIL");
    for (std::string answer = c.answers; !answer.empty();) {
      r.t.console.answers.push_back(answer.substr(0, answer.find('\n')));
      answer.erase(0, answer.find('\n') + 1);
    }
    EXPECT_EQ(r.Run(c.line), code::kBadFileName);
    EXPECT_FALSE(r.t.files.Contents(c.log)) << r.t.console.screen;
    EXPECT_NE(r.t.console.screen.find("It is the run log, and it stands for"),
              std::string::npos)
        << r.t.console.screen;
  }
}

}  // namespace
}  // namespace mq
