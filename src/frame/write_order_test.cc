// The order a run writes in, held to when a step fails: every step before
// the failing one done, none after it begun. Each case makes one file
// operation of the fake fail, as the fault campaigns do to the real
// binary.
#include <gtest/gtest.h>

#include "doorlib/testing/fixture.h"
#include "doorlib/testing/test_machine.h"
#include "frame/run.h"

namespace mq {
namespace {

struct TestRun {
  testing::TestMachine t;
  Environment environment;

  int Run(const std::string& commandLine) {
    Machine machine{t.console,  t.clock,     t.files,
                    t.identity, environment, commandLine};
    return RunUtility(machine);
  }
};

// A purge writes the list, flushes its folder, deletes the player files,
// writes the plain bulletin and then the ANSI one, and flushes their
// folder.
TEST(WriteOrder, AFailingPurgeStepLeavesTheStepsBeforeItDoneAndNoneAfter) {
  struct Case {
    const char* kind;
    const char* name;
    int status;
    bool listWritten, playerFileGone, plainWritten, ansiWritten;
  } cases[] = {
      {"commit", "SCORES.SCR", code::kDiskFull, false, false, false, false},
      // Until the list is surely on disk, no player file goes.
      {"sync", "SCORES.SCR", code::kDeviceIo, true, false, false, false},
      // A player file the system keeps is named, and the purge goes on.
      {"unlink", "OLDTIMER.PLR", 0, true, false, true, true},
      {"commit", "SCORES.ASC", code::kDiskFull, true, true, false, false},
      {"commit", "scores.ans", code::kDiskFull, true, true, true, false},
      {"sync", "SCORES.ASC", code::kDeviceIo, true, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + " " + c.name);
    TestRun r;
    r.environment = {{"MQUTIL_SHARE_MODE", "1"}, {"MQUTIL_EXTRA_FIELDS", "1"}};
    const std::string list = testing::Fixture("purge/SCORES.SCR");
    r.t.files.files["SCORES.SCR"] = list;
    r.t.files.files["OLDTIMER.PLR"] = "saved game";
    r.t.files.FailAt(c.kind, c.name, code::kDiskFull);
    EXPECT_EQ(r.Run("SCORES.SCR /PURGE:21"), c.status);
    EXPECT_EQ(
        r.t.files.files["SCORES.SCR"],
        c.listWritten ? testing::Fixture("purge/SCORES.SCR.after") : list);
    EXPECT_EQ(r.t.files.files.count("OLDTIMER.PLR"),
              c.playerFileGone ? 0u : 1u);
    EXPECT_EQ(r.t.files.files.count("SCORES.ASC"), c.plainWritten ? 1u : 0u);
    EXPECT_EQ(r.t.files.files.count("scores.ans"), c.ansiWritten ? 1u : 0u);
    // Once the list is in place, the summary says what became of it.
    bool summarised = c.playerFileGone || c.plainWritten;
    EXPECT_EQ(r.t.console.screen.find("Done: SCORES.SCR") != std::string::npos,
              summarised);
  }
}

TEST(WriteOrder, AListWhoseFolderWasNotFlushedKeepsItsPlayerFilesAndSaysSo) {
  TestRun r;
  r.environment = {{"MQUTIL_EXTRA_FIELDS", "1"}};
  r.t.files.files["SCORES.SCR"] = testing::Fixture("purge/SCORES.SCR");
  r.t.files.files["OLDTIMER.PLR"] = "saved game";
  r.t.files.FailAt("sync", "SCORES.SCR");
  EXPECT_EQ(r.Run("SCORES.SCR /PURGE:21"), code::kDeviceIo);
  EXPECT_NE(r.t.console.screen.find("SCORES.SCR is in place, but may not be "
                                    "on disk yet"),
            std::string::npos);
  EXPECT_NE(r.t.console.screen.find("Not deleted: OLDTIMER.PLR"),
            std::string::npos);
  EXPECT_EQ(r.t.files.files["OLDTIMER.PLR"], "saved game");
}

// A create takes the definition file only once the new list is in place
// and its folder flushed, so a failed create can be run again.
TEST(WriteOrder, AFailingCreateKeepsTheDefinitionFile) {
  for (const char* kind : {"commit", "sync"}) {
    SCOPED_TRACE(kind);
    TestRun r;
    r.t.files.files["MQ38UTIL"] = testing::Fixture("create/MQ38UTIL");
    r.t.console.answers = {"Y", "F", "20", "30", "Y", "N", "", ""};
    r.t.files.FailAt(kind, "SCORES.SCR", code::kDiskFull);
    EXPECT_NE(r.Run("SCORES.SCR /CREATE"), 0);
    EXPECT_EQ(r.t.files.files.count("MQ38UTIL"), 1u);
  }
}

}  // namespace
}  // namespace mq
