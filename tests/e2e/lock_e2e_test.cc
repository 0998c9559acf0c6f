// Locks held by real peers: another process holds a whole-file lock on the
// score file or a bulletin while a purge runs under MQUTIL_SHARE_MODE=1.
#include <gtest/gtest.h>

#include "binary_run.h"
#include "doorlib/testing/fixture.h"

namespace mq::e2e {
namespace {

using mq::testing::Fixture;

class LockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_.Write("SCORES.SCR", Fixture("purge/SCORES.SCR"));
    folder_.Write("SCORES.ASC", "old plain bulletin\r\n");
    folder_.Write("OLDTIMER.PLR", "saved game");
  }
  BinaryResult Purge() {
    return RunIn(folder_.path(), {"SCORES.SCR", "/PURGE:21"},
                 {{"MQUTIL_SHARE_MODE", "1"}, {"MQUTIL_EXTRA_FIELDS", "1"}}, "",
                 "@2026-02-14 10:15:00");
  }
  std::filesystem::path Path(const char* name) { return folder_.path() / name; }

  ScratchFolder folder_;
};

TEST_F(LockTest, APurgeWaitsForABulletinLockAnotherNodeReleases) {
  LockHolder node(Path("SCORES.ASC"), 4.0);
  BinaryResult result = Purge();
  EXPECT_EQ(result.status, 0) << result.out;
  EXPECT_GE(result.seconds, 3.0);  // it waited for the release
  EXPECT_EQ(folder_.Read("SCORES.ASC"), Fixture("purge/SCORES.ASC"));
  EXPECT_EQ(folder_.Read("SCORES.SCR"), Fixture("purge/SCORES.SCR.after"));
}

TEST_F(LockTest, APurgeWaitsForAScoreFileLockAnotherNodeReleases) {
  LockHolder node(Path("SCORES.SCR"), 4.0);
  BinaryResult result = Purge();
  EXPECT_EQ(result.status, 0) << result.out;
  EXPECT_GE(result.seconds, 3.0);
  EXPECT_EQ(folder_.Read("SCORES.SCR"), Fixture("purge/SCORES.SCR.after"));
}

#ifndef _WIN32
// A door that takes the classic fcntl lock (F_SETLK) is seen as surely as
// one that takes the open-file-description form.
TEST_F(LockTest, APurgeWaitsForAClassicFcntlLock) {
  LockHolder node(Path("SCORES.SCR"), 4.0, HeldLock::kClassicWrite);
  BinaryResult result = Purge();
  EXPECT_EQ(result.status, 0) << result.out;
  EXPECT_GE(result.seconds, 3.0);
  EXPECT_NE(result.err.find("SCORES.SCR) is locked by another program"),
            std::string::npos)
      << result.err;
  EXPECT_EQ(folder_.Read("SCORES.SCR"), Fixture("purge/SCORES.SCR.after"));
}
#endif

// The next two wait out the whole 150 seconds in real time: they carry the
// label "long" and run in CI, not in `make test`.
TEST_F(LockTest, LongAScoreFileLockThatNeverFreesLeavesEverythingAsItWas) {
  LockHolder node(Path("SCORES.SCR"), 600);
  BinaryResult result = Purge();
  EXPECT_EQ(result.status, 70);
  EXPECT_NE(
      result.out.find("\nPermission denied.\nPlease notify SysOp: Program "
                      "failure in Main Module of Marquil Utility.\n"),
      std::string::npos)
      << result.out;
  EXPECT_GE(result.seconds, 150.0);  // the whole wait
  EXPECT_EQ(folder_.Read("SCORES.SCR"), Fixture("purge/SCORES.SCR"));
  EXPECT_EQ(folder_.Read("SCORES.ASC"), "old plain bulletin\r\n");
  EXPECT_TRUE(folder_.Has("OLDTIMER.PLR"));
  EXPECT_EQ(folder_.Names(), (std::vector<std::string>{
                                 "OLDTIMER.PLR", "SCORES.ASC", "SCORES.SCR"}));
}

TEST_F(LockTest, LongABulletinLockThatNeverFreesLeavesTheBulletinAsItWas) {
  LockHolder node(Path("SCORES.ASC"), 600);
  BinaryResult result = Purge();
  EXPECT_EQ(result.status, 70);
  EXPECT_NE(result.out.find("\nPermission denied.\n"), std::string::npos);
  EXPECT_GE(result.seconds, 150.0);
  // The list was saved before the bulletin was touched.
  EXPECT_EQ(folder_.Read("SCORES.SCR"), Fixture("purge/SCORES.SCR.after"));
  EXPECT_EQ(folder_.Read("SCORES.ASC"), "old plain bulletin\r\n");
  EXPECT_FALSE(folder_.Has("scores.ans"));
}

}  // namespace
}  // namespace mq::e2e
