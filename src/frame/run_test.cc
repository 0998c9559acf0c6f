#include "frame/run.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "doorlib/testing/fixture.h"
#include "frame/test_run.h"

namespace mq {
namespace {

using testing::TestRun;

TEST(RunUtility, HelpForAnEmptyLineAndExitZero) {
  TestRun r;
  EXPECT_EQ(r.Run("   "), 0);
  // The first 21 characters are the title line with its line end.
  EXPECT_EQ(r.t.console.screen.substr(0, 21), "Marquil Utility v3.8\n");
}

TEST(RunUtility, MissingFilesLeadToTheCreateFirstMessageAndStatus53) {
  // The first line lacks the list to purge, the second the definition file to create from; both
  // give the same message. The name typed as x.scr comes out as X.SCR.
  for (const char* line : {"x.scr /purge:07", "X.SCR /CREATE"}) {
    TestRun r;
    EXPECT_EQ(r.Run(line), 53) << line;
    EXPECT_EQ(r.t.console.screen,
              "Before you can use X\n"
              "you must create the X.SCR file\n"
              "(ie. X X.CFG /LOCAL).\n")
        << line;
    // The message is held for one pause of four seconds.
    EXPECT_EQ(r.t.clock.pauses, std::vector<double>{4.0});
    EXPECT_TRUE(r.t.files.files.empty());
    EXPECT_NE(r.t.console.local.find("does not exist"), std::string::npos);
  }
}

TEST(RunUtility, OddWordsAreRefusedWithOneLineAndStatus2) {
  for (const char* line : {"/CREATE", "X.SCR /PURGE:", "X.SCR /FOO"}) {
    TestRun r;
    EXPECT_EQ(r.Run(line), 2);
    EXPECT_EQ(r.t.console.screen, "");
    // One line end means one line of refusal, shown on the local screen only.
    EXPECT_EQ(
        std::count(r.t.console.local.begin(), r.t.console.local.end(), '\n'),
        1);
    // The empty log shows that the line was refused before a file operation was tried.
    EXPECT_TRUE(r.t.files.log.empty());
  }
}

TEST(RunUtility, ARefusedSettingStopsBeforeAnything) {
  TestRun r;
  r.environment = {{"MQUTIL_SHARE_MODE", "on"}};
  EXPECT_EQ(r.Run(""), kRefusedStatus);
  EXPECT_EQ(r.t.console.screen, "");
  EXPECT_NE(r.t.console.local.find("MQUTIL_SHARE_MODE"), std::string::npos);
}

TEST(RunUtility, AShortNameIsReportedAsAFailure) {
  TestRun r;
  // A one-letter name is not refused with status 2 but fails with code 5, which has no message of
  // its own.
  EXPECT_EQ(r.Run("A /PURGE:07"), 5);
  EXPECT_EQ(r.t.console.screen.substr(0, 15), "Unknown error.\n");
}

TEST(RunUtility, ABrokenOffDialogueIs130AndWritesNothing) {
  TestRun r;
  r.t.files.files["MQ38UTIL"] = testing::Fixture("create/MQ38UTIL");
  // The first question is accepted and the next one broken off, so the run stops inside the
  // dialogue; the definition file must survive for another try.
  r.t.console.answers = {"Y", testing::FakeConsole::kCtrlC};
  EXPECT_EQ(r.Run("SCORES.SCR /CREATE"), kInterruptedStatus);
  EXPECT_EQ(r.t.files.files.count("SCORES.SCR"), 0u);
  EXPECT_EQ(r.t.files.files.count("MQ38UTIL"), 1u);
}

// The one road of a purge: read once under the lock held to the end,
// written once, the folder flushed before any player file goes, the
// bulletins after, each under its own lock.
TEST(RunUtility, APurgeReadsOnceAndWritesOnceUnderOneLock) {
  TestRun r;
  r.environment = {{"MQUTIL_SHARE_MODE", "1"}, {"MQUTIL_EXTRA_FIELDS", "1"}};
  r.t.files.files["SCORES.SCR"] = testing::Fixture("purge/SCORES.SCR");
  r.t.files.files["OLDTIMER.PLR"] = "saved game";
  r.t.files.lockRefusals = 1;
  EXPECT_EQ(r.Run("scores.scr /purge:21"), 0);
  EXPECT_EQ(r.t.console.screen,
            "Purging SCORES.SCR of all entries over 21 days old.\n"
            "Done: SCORES.SCR: 2 entries kept, 2 removed (1 player, 1 empty "
            "place), no period change, "
            "1 player file deleted.\n"
            "Removed: Old Timer, last played 01-05-2026.\n"
            "Bulletins written: SCORES.ASC, scores.ans.\n");
  EXPECT_EQ(r.t.files.files["SCORES.SCR"],
            testing::Fixture("purge/SCORES.SCR.after"));
  // Read once and written once under the lock, which goes only after.
  EXPECT_EQ(r.Logged("read SCORES.SCR"), 1u);
  EXPECT_EQ(r.Logged("commit SCORES.SCR"), 1u);
  EXPECT_LT(r.At("lock SCORES.SCR within 150 s"), r.At("read SCORES.SCR"));
  EXPECT_LT(r.At("read SCORES.SCR"), r.At("commit SCORES.SCR"));
  EXPECT_LT(r.At("commit SCORES.SCR"), r.At("unlock SCORES.SCR"));
  // On disk before a player file goes; the bulletins after, each under its
  // own lock, their folder flushed once both are in place.
  EXPECT_LT(r.At("sync SCORES.SCR"), r.At("remove OLDTIMER.PLR"));
  for (const std::string bulletin : {"SCORES.ASC", "scores.ans"}) {
    EXPECT_LT(r.At("remove OLDTIMER.PLR"), r.At("lock " + bulletin));
    EXPECT_LT(r.At("lock " + bulletin), r.At("commit " + bulletin));
    EXPECT_LT(r.At("commit " + bulletin), r.At("unlock " + bulletin));
    EXPECT_LT(r.At("unlock " + bulletin), r.At("sync SCORES.ASC scores.ans"));
  }
  EXPECT_TRUE(r.t.clock.pauses.empty());  // the wait is the file layer's
  EXPECT_EQ(r.t.files.files["SCORES.ASC"],
            testing::Fixture("purge/SCORES.ASC"));
}

// A list that cannot be read faithfully is the list's failure, and the
// report names it; a header number past 16 bits only where the run takes it.
TEST(RunUtility, AListThatCannotBeReadIsNamedInTheReport) {
  const std::string frame = "\r\na\r\nb\r\np\r\nt\r\nc\r\nr\r\nclosing\r\n";
  struct Case {
    std::string list;
    Environment environment;
    int status;
  } cases[] = {
      {" 99, 10, 0, 1, 1, 0, 0, 0, 0,," + frame, {}, code::kBadRecordNumber},
      {" 99, 40000, 0, 1, 1, 0, 0, 0, 0,,," + frame, {}, code::kOverflow},
      {" 99, 10, 1, 1, 1, 0, 0, 0, 0,,,\r\n" + std::string(70000, 'a'),
       {},
       code::kBadRecordNumber},
      {" 99, 10, 0, 1, 1,99999, 0, 0, 0,,," + frame, {}, code::kOverflow},
      {" 99, 10, 0, 1, 1,99999, 0, 0, 0,,," + frame,
       {{"MQUTIL_DOOR_FLAG", "4"}},
       0},
  };
  for (const Case& c : cases) {
    TestRun r;
    r.environment = c.environment;
    r.t.files.files["SCORES.SCR"] = c.list;
    EXPECT_EQ(r.Run("SCORES.SCR /PURGE:21"), c.status) << c.list.substr(0, 40);
    EXPECT_EQ(
        r.t.console.screen.find("The file: SCORES.SCR.\n") != std::string::npos,
        c.status != 0)
        << r.t.console.screen;
  }
}

// As root, the run acts as the first owner other than root of the list and
// its folder, before it reads anything; a switch that is refused stops it
// there.
TEST(RunUtility, ARootRunActsAsTheListsOwnerBeforeItReads) {
  struct Case {
    uint32_t listOwner, folderOwner;
    std::vector<uint32_t> became;
  };
  for (const Case& c :
       {Case{1000, 1001, {1000}}, Case{0, 1001, {1001}}, Case{0, 0, {}}}) {
    TestRun r;
    r.t.identity.superuser = true;
    r.t.files.files["DOOR/SCORES.SCR"] = testing::Fixture("purge/SCORES.SCR");
    r.t.files.owners["DOOR/SCORES.SCR"] = c.listOwner;
    r.t.files.owners["DOOR"] = c.folderOwner;
    EXPECT_EQ(r.Run("door/scores.scr /purge:21"), 0) << r.t.console.screen;
    EXPECT_EQ(r.t.identity.became, c.became);
  }
  TestRun r;
  r.t.identity.superuser = true;
  r.t.identity.refusal = "uid 1000 has no account";
  r.t.files.files["SCORES.SCR"] = testing::Fixture("purge/SCORES.SCR");
  r.t.files.owners["SCORES.SCR"] = 1000;
  EXPECT_EQ(r.Run("scores.scr /purge:21"), 70);
  EXPECT_NE(r.t.console.screen.find("uid 1000 has no account"),
            std::string::npos);
  EXPECT_TRUE(r.t.files.log.empty());
}

// Another run made a missing file while this one wrote it: a bulletin,
// made again from the list, replaces that one; a new list gives way to it.
TEST(RunUtility, AFileMadeMeanwhileIsReplacedIfABulletinKeptIfAList) {
  TestRun purge;
  purge.environment = {{"MQUTIL_EXTRA_FIELDS", "1"}};
  purge.t.files.files["SCORES.SCR"] = testing::Fixture("purge/SCORES.SCR");
  purge.t.files.madeMeanwhile["SCORES.ASC"] = "another purge's";
  EXPECT_EQ(purge.Run("SCORES.SCR /PURGE:21"), 0);
  EXPECT_EQ(purge.t.files.files["SCORES.ASC"],
            testing::Fixture("purge/SCORES.ASC"));

  TestRun create;
  create.t.files.files["MQ38UTIL"] = testing::Fixture("create/MQ38UTIL");
  create.t.files.madeMeanwhile["SCORES.SCR"] = "a door's list";
  create.t.console.answers = {"Y", "F", "20", "30", "Y", "N", "", ""};
  EXPECT_EQ(create.Run("SCORES.SCR /CREATE"), code::kPermissionDenied);
  EXPECT_EQ(create.t.files.files["SCORES.SCR"], "a door's list");
  EXPECT_EQ(create.t.files.files.count("MQ38UTIL"), 1u);
}

TEST(RunUtility, ACreateAsksThenWritesTheFileAndTakesTheDefinition) {
  TestRun r;
  r.t.files.files["MQ38UTIL"] = testing::Fixture("create/MQ38UTIL");
  r.t.console.answers = {"Y", "F", "20", "30", "Y", "N", "", ""};
  EXPECT_EQ(r.Run("scores.scr /create"), 0);
  EXPECT_EQ(r.t.files.files["SCORES.SCR"],
            testing::Fixture("create/SCORES.SCR"));
  // The definition goes once the new list is in place and on disk.
  EXPECT_LT(r.At("commit SCORES.SCR"), r.At("sync SCORES.SCR"));
  EXPECT_LT(r.At("sync SCORES.SCR"), r.At("remove MQ38UTIL"));
  EXPECT_EQ(r.Logged("remove MQ38UTIL"), 1u);
}

// The order a run writes in, held to when a step fails: every step before
// the failing one done, none after it begun. Each case makes one file
// operation of the fake fail, as the fault campaigns do to the real
// binary.
// A purge writes the list, flushes its folder, deletes the player files,
// writes the plain bulletin and then the ANSI one, and flushes their
// folder.
TEST(RunUtility, AFailingPurgeStepLeavesTheStepsBeforeItDoneAndNoneAfter) {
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

TEST(RunUtility, AListWhoseFolderWasNotFlushedKeepsItsPlayerFilesAndSaysSo) {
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
TEST(RunUtility, AFailingCreateKeepsTheDefinitionFile) {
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
