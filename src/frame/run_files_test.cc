// The list's backup (MQUTIL_BACKUP=1) and the names a run must keep apart:
// the backup is the list as it was, kept under the write's lock just before
// the list is replaced; a failure at any step of it leaves the old backup or
// the new one, and the list as it was.
#include "frame/run_files.h"

#include <gtest/gtest.h>

#include "doorlib/testing/fixture.h"
#include "frame/test_run.h"

namespace mq {
namespace {

using testing::Fixture;
using testing::TestRun;

constexpr const char* kOlderBackup = "an older backup\r\n";

// A purge over the example list, with the backup on, an older backup in
// place and a player file to delete.
TestRun BackedUpPurge(Environment more = {}) {
  more.emplace("MQUTIL_BACKUP", "1");
  TestRun r = TestRun::OverTheExample(std::move(more));
  r.t.files.files["SCORES.SCR.bak"] = kOlderBackup;
  return r;
}

TEST(ListBackup, APurgeKeepsTheListAsItWasUnderItsLockBeforeReplacingIt) {
  TestRun r = BackedUpPurge({{"MQUTIL_SHARE_MODE", "1"}});
  EXPECT_EQ(r.Run("scores.scr /purge:21"), 0);
  EXPECT_EQ(r.t.files.files["SCORES.SCR.bak"], Fixture("purge/SCORES.SCR"));
  EXPECT_EQ(r.t.files.files["SCORES.SCR"], Fixture("purge/SCORES.SCR.after"));
  EXPECT_EQ(r.t.console.screen,
            "Purging SCORES.SCR of all entries over 21 days old.\n"
            "Done: SCORES.SCR: 2 entries kept, 2 removed (1 player, 1 empty "
            "place), no period change, "
            "1 player file deleted.\n"
            "Removed: Old Timer, last played 01-05-2026.\n"
            "Backup: SCORES.SCR.bak.\n"
            "Bulletins written: SCORES.ASC, scores.ans.\n");
  // Copied through the lock and on disk before the list is replaced.
  const std::vector<std::string>& log = r.t.files.log;
  auto at = [&](const std::string& entry) {
    return std::find(log.begin(), log.end(), entry) - log.begin();
  };
  EXPECT_EQ(r.Logged("read SCORES.SCR"), 2u);
  EXPECT_LT(at("copy SCORES.SCR to SCORES.SCR.bak"),
            at("commit SCORES.SCR.bak"));
  EXPECT_LT(at("commit SCORES.SCR.bak"), at("sync SCORES.SCR.bak"));
  EXPECT_LT(at("sync SCORES.SCR.bak"), at("replace SCORES.SCR"));
  EXPECT_LT(at("replace SCORES.SCR"), at("unlock SCORES.SCR"));
}

// Each step of the backup made to fail: the run reports it, the list and
// its player file stay as they were, and the backup is the older one, or
// the new one once it is in place.
TEST(ListBackup, AFailureAtEachStepOfTheBackupLeavesTheListAsItWas) {
  struct Case {
    const char* kind;
    int16_t code;
    bool newBackup;
  } cases[] = {
      {"backup", code::kPathNotFound, false},
      {"write", code::kDiskFull, false},
      {"commit", code::kDeviceIo, false},
      {"sync", code::kDeviceIo, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    TestRun r = BackedUpPurge({{"MQUTIL_SHARE_MODE", "1"}});
    r.t.files.FailAt(c.kind, "SCORES.SCR.bak", c.code);
    EXPECT_EQ(r.Run("SCORES.SCR /PURGE:21"), c.code);
    EXPECT_EQ(r.t.files.files["SCORES.SCR.bak"],
              c.newBackup ? Fixture("purge/SCORES.SCR") : kOlderBackup);
    EXPECT_EQ(r.t.files.files["SCORES.SCR"], Fixture("purge/SCORES.SCR"));
    EXPECT_EQ(r.t.files.files["OLDTIMER.PLR"], "saved game");
    EXPECT_EQ(r.t.files.files.count("SCORES.ASC"), 0u);
    EXPECT_EQ(r.Logged("replace SCORES.SCR"), 0u);
  }
}

// The backup is the list's name on disk with ".bak" added.
TEST(ListBackup, TheBackupTakesTheListsNameAsItIsOnDisk) {
  TestRun r;
  r.environment = {{"MQUTIL_BACKUP", "1"}};
  r.t.files.files["DOOR/scores.scr"] = Fixture("purge/SCORES.SCR");
  EXPECT_EQ(r.Run("door\\SCORES.SCR /PURGE:21"), 0) << r.t.console.screen;
  EXPECT_EQ(r.t.files.Contents("DOOR\\scores.scr.bak"),
            Fixture("purge/SCORES.SCR"));
  EXPECT_NE(r.t.console.screen.find("Backup: DOOR/scores.scr.bak.\n"),
            std::string::npos);
}

TEST(ListBackup, ACreateOverAListKeepsItAndSaysWhere) {
  for (bool listThere : {true, false}) {
    SCOPED_TRACE(listThere);
    TestRun r;
    r.environment = {{"MQUTIL_BACKUP", "1"}};
    r.t.files.files["MQ38UTIL"] = Fixture("create/MQ38UTIL");
    if (listThere) r.t.files.files["SCORES.SCR"] = Fixture("purge/SCORES.SCR");
    r.t.console.answers = {"Y", "F", "20", "30", "Y", "N", "", ""};
    EXPECT_EQ(r.Run("SCORES.SCR /CREATE"), 0);
    EXPECT_EQ(r.t.files.files["SCORES.SCR"], Fixture("create/SCORES.SCR"));
    const std::string warning =
        "SCORES.SCR holds 4 entries; a new list will replace it.\n"
        "The old list will be kept as SCORES.SCR.bak.\n";
    EXPECT_EQ(r.t.console.screen.find(warning) != std::string::npos, listThere);
    EXPECT_EQ(
        r.t.files.Contents("SCORES.SCR.bak"),
        listThere ? std::optional(Fixture("purge/SCORES.SCR")) : std::nullopt);
  }
}

// A bulletin named like the backup would replace it; a player file named
// like it stays, as the list's own does.
TEST(ListBackup, TheBackupIsNeitherABulletinNorAPlayersFile) {
  std::string list = Fixture("purge/SCORES.SCR");
  TestRun bulletin = BackedUpPurge();
  list.replace(list.find("  SCORES.ASC  "), 14, "scores.scr.BAK");
  bulletin.t.files.files["SCORES.SCR"] = list;
  EXPECT_EQ(bulletin.Run("SCORES.SCR /PURGE:21"), code::kBadFileName);
  EXPECT_EQ(bulletin.t.files.files["SCORES.SCR"], list);
  EXPECT_EQ(bulletin.t.files.files["SCORES.SCR.bak"], kOlderBackup);

  TestRun player = BackedUpPurge();
  list = Fixture("purge/SCORES.SCR");
  list.replace(list.find("OLDTIMER.PLR"), 12, "SCORES.SCR.bak");
  player.t.files.files["SCORES.SCR"] = list;
  EXPECT_EQ(player.Run("SCORES.SCR /PURGE:21"), 0);
  EXPECT_EQ(player.t.files.files["SCORES.SCR.bak"], list);
  EXPECT_NE(player.t.console.screen.find(
                "Player file not deleted: SCORES.SCR.bak: it is the list, its "
                "backup, the run log or a bulletin.\n"),
            std::string::npos);
}

}  // namespace
}  // namespace mq
