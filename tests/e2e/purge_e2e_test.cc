// "/PURGE:" end to end: the built binary on a copy of a list, a fixed date.
#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/mount.h>
#endif

#include <algorithm>
#include <thread>
#include <vector>

#include "binary_run.h"
#include "doorlib/testing/fixture.h"

namespace mq::e2e {
namespace {

using mq::testing::Fixture;

// Purges a copy of a fixture list under a fixed date and compares the exit status, the messages
// and the files with what is expected. SetUp lays out the list and three player files, and Purge()
// makes one run with MQUTIL_EXTRA_FIELDS set; tests that must run without that setting call RunIn
// themselves. Several tests put an altered list over the fixture before the run. The failure cases
// also pin down the order of work: a bad argument or header stops the run before anything changes,
// while a bulletin that cannot be written stops it after the list is saved and the player files
// are deleted.
constexpr const char* kToday = "@2026-02-14 10:15:00";

class PurgeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_.Write("SCORES.SCR", Fixture("purge/SCORES.SCR"));
    for (const char* player : {"ZORBA.PLR", "OLDTIMER.PLR", "QUILL.PLR"}) {
      folder_.Write(player, "saved game");
    }
  }
  BinaryResult Purge(std::map<std::string, std::string> env = {},
                     std::string days = "/purge:21",
                     std::string today = kToday) {
    env.emplace("MQUTIL_EXTRA_FIELDS", "1");
    return RunIn(folder_.path(), {"scores.scr", days}, env, "", today);
  }

  ScratchFolder folder_;
};

TEST_F(PurgeTest, PurgesRewritesAndPublishes) {
  BinaryResult result = Purge();
  EXPECT_EQ(result.status, 0) << result.out;
  std::filesystem::path here = std::filesystem::canonical(folder_.path());
  EXPECT_EQ(result.out,
            "Purging SCORES.SCR of all entries over 21 days old.\n"
            "Done: SCORES.SCR: 2 entries kept, 2 removed (1 player, 1 empty "
            "place), no period change, 1 "
            "player file deleted.\n"
            "Removed: Old Timer, last played 01-05-2026.\n"
            "Bulletins written: " +
                (here / "SCORES.ASC").string() + ", " +
                (here / "scores.ans").string() + ".\n");
  EXPECT_EQ(folder_.Read("SCORES.SCR"), Fixture("purge/SCORES.SCR.after"));
  EXPECT_EQ(folder_.Read("SCORES.ASC"), Fixture("purge/SCORES.ASC"));
  EXPECT_EQ(folder_.Read("scores.ans"), Fixture("purge/scores.ans"));
  // The old player's file went with him; the others stay.
  EXPECT_EQ(folder_.Names(),
            (std::vector<std::string>{"QUILL.PLR", "SCORES.ASC", "SCORES.SCR",
                                      "ZORBA.PLR", "scores.ans"}));
}

TEST_F(PurgeTest, TheAddedBulletinsGoWithTheAsciiBulletin) {
  // Written whatever asciiOnly says; a removed player whose file is named
  // like one of them keeps it.
  std::filesystem::path here = std::filesystem::canonical(folder_.path());
  // The posted time of a run in UTC; the test build's fixed clock on
  // Windows tells no offset from UTC.
  auto posted = [](std::string file) {
#ifdef _WIN32
    file.erase(file.find("+00:00"), 6);
#endif
    return file;
  };
  const std::string page = posted(Fixture("purge/scores.html"));
  const std::string feed = posted(Fixture("purge/scores.json"));
  for (const char* playerFile :
       {"Scores.Utf8Ans", "Scores.Html", "scores.JSON"}) {
    SCOPED_TRACE(playerFile);
    std::string list = Fixture("purge/SCORES.SCR");
    list.replace(list.find("OLDTIMER.PLR"), 12, playerFile);
    folder_.Write("SCORES.SCR", list);
    for (const char* before :
         {"SCORES.UTF8ANS", "scores.html", "scores.json"}) {
      folder_.Write(before, "yesterday's");
    }
    BinaryResult result = Purge({{"MQUTIL_UTF8_BULLETIN", "SCORES.UTF8ANS"},
                                 {"MQUTIL_HTML_BULLETIN", "scores.html"},
                                 {"MQUTIL_JSON_BULLETIN", "scores.json"},
                                 {"TZ", "UTC"}});
    ASSERT_EQ(result.status, 0) << result.out;
    EXPECT_NE(result.out.find(
                  std::string("Player file not deleted: ") + playerFile +
                  ": it is the list, its backup, the run log or a bulletin.\n"),
              std::string::npos)
        << result.out;
    EXPECT_NE(
        result.out.find("Bulletins written: " + (here / "SCORES.ASC").string() +
                        ", " + (here / "scores.ans").string() + ", " +
                        (here / "SCORES.UTF8ANS").string() + ", " +
                        (here / "scores.html").string() + ", " +
                        (here / "scores.json").string() + ".\n"),
        std::string::npos)
        << result.out;
    // The list's text is ASCII alone: the ANSI bulletin's bytes.
    EXPECT_EQ(folder_.Read("SCORES.UTF8ANS"), Fixture("purge/scores.ans"));
    EXPECT_EQ(folder_.Read("scores.html"), page);
    EXPECT_EQ(folder_.Read("scores.json"), feed);
  }

  // With one bulletin in "@X" codes, and with no ANSI bulletin.
  folder_.Write("SCORES.SCR", Fixture("purge/SCORES.SCR"));
  std::filesystem::remove(folder_.path() / "scores.html");
  BinaryResult result = Purge({{"MQUTIL_ASCII_ONLY", "1"},
                               {"MQUTIL_UTF8_BULLETIN", ""},
                               {"MQUTIL_HTML_BULLETIN", "scores.html"},
                               {"TZ", "UTC"}});
  ASSERT_EQ(result.status, 0) << result.out;
  EXPECT_NE(
      result.out.find("Bulletins written: " + (here / "SCORES.ASC").string() +
                      ", " + (here / "scores.html").string() + ".\n"),
      std::string::npos)
      << result.out;
  EXPECT_EQ(folder_.Read("scores.html"), page);
}

TEST_F(PurgeTest, APurgeOfAPurgedListChangesNothingButTheTime) {
  ASSERT_EQ(Purge().status, 0);
  std::string once = folder_.Read("SCORES.SCR");
  ASSERT_EQ(Purge().status, 0);
  // Both runs see the same fixed time, so the whole file can be compared byte for byte.
  EXPECT_EQ(folder_.Read("SCORES.SCR"), once);
  EXPECT_EQ(folder_.Read("SCORES.ASC"), Fixture("purge/SCORES.ASC"));
}

TEST_F(PurgeTest, DatesPastTheYear2038AreReadAndWritten) {
  // 2043 has the calendar of 2026, so every age stays as it was. A 32-bit
  // time_t cannot hold a time past January 2038 at all.
  auto in2043 = [](std::string text) {
    for (size_t at = 0; (at = text.find("-2026", at)) != std::string::npos;) {
      text.replace(at, 5, "-2043");
    }
    return text;
  };
  folder_.Write("SCORES.SCR", in2043(Fixture("purge/SCORES.SCR")));
  BinaryResult result = Purge({}, "/purge:21", "@2043-02-14 10:15:00");
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(folder_.Read("SCORES.SCR"),
            in2043(Fixture("purge/SCORES.SCR.after")));
  EXPECT_EQ(folder_.Read("SCORES.ASC"), in2043(Fixture("purge/SCORES.ASC")));
  EXPECT_FALSE(folder_.Has("OLDTIMER.PLR"));
}

TEST_F(PurgeTest, AsciiOnlyWritesOneBulletinWithAtCodes) {
  BinaryResult result = Purge({{"MQUTIL_ASCII_ONLY", "1"}});
  EXPECT_EQ(result.status, 0);
  // Eleven characters: the line end, the four of the @ code and the first five equals signs of the
  // title.
  EXPECT_EQ(folder_.Read("SCORES.ASC").substr(0, 11), "\r\n@X0D=====");
  EXPECT_FALSE(folder_.Has("scores.ans"));
}

TEST_F(PurgeTest, AMissingBulletinFolderIsReportedAfterTheListIsSaved) {
  std::string list = Fixture("purge/SCORES.SCR");
  list.replace(list.find("  SCORES.ASC  "), 14, "NOWHERE\\B.ASC");
  folder_.Write("SCORES.SCR", list);
  BinaryResult result = Purge({{"MQUTIL_CONSOLE_ACTIVE", "0"}});
  EXPECT_EQ(result.status, 76);
  EXPECT_EQ(result.err.substr(0, result.err.find('\n')), "Path not found.");
  // The score file was saved before any bulletin was touched.
  EXPECT_NE(folder_.Read("SCORES.SCR").find(" 99, 10, 2,"), std::string::npos);
  EXPECT_FALSE(folder_.Has("OLDTIMER.PLR"));
  // The report names the folder that is not there.
  EXPECT_NE(
      result.err.find(
          "There is no folder " +
          (std::filesystem::canonical(folder_.path()) / "NOWHERE").string() +
          "."),
      std::string::npos)
      << result.err;
}

#ifndef _WIN32
// A run with too few open files says so, wherever it runs out: the file it
// failed at is not at fault.
TEST_F(PurgeTest, ARunOutOfOpenFilesSaysSo) {
#if MQ_SANITIZED
  GTEST_SKIP() << "the sanitizers need open files of their own to check "
                  "memory, and report a fault where they have none";
#endif
  if (*MQ_EMULATOR) GTEST_SKIP() << "the emulator needs open files of its own";
  int refused = 0;
  for (long limit = 3; limit <= 12; ++limit) {
    SCOPED_TRACE("ulimit -n " + std::to_string(limit));
    folder_.Write("SCORES.SCR", Fixture("purge/SCORES.SCR"));
    BinaryRun run;
    run.folder = folder_.path();
    run.args = {"SCORES.SCR", "/PURGE:21"};
    run.env = {{"MQUTIL_EXTRA_FIELDS", "1"}, {"MQUTIL_BACKUP", "1"}};
    run.fakeTime = kToday;
    run.openFilesLimit = limit;
    BinaryResult result = RunBinary(run);
    if (result.status == 127) continue;  // too few to start a program at all
    if (result.status == 0) break;
    ++refused;
    EXPECT_EQ(result.status, 75) << result.out;
    EXPECT_NE(result.out.find("The system's limit on open files was reached "
                              "for this run (ulimit -n)."),
              std::string::npos)
        << result.out;
  }
  EXPECT_GT(refused, 0);
}
#endif

TEST_F(PurgeTest, ABrokenHeaderIsRefusedAndTheFileLeftAlone) {
  std::string broken = " 99, 10, 4, 1, 1, 0, 1, 0,02-28-2026\r\nrest\r\n";
  folder_.Write("SCORES.SCR", broken);
  BinaryResult result = Purge();
  EXPECT_EQ(result.status, 63);
  EXPECT_NE(result.out.find("Bad record number."), std::string::npos);
  EXPECT_EQ(folder_.Read("SCORES.SCR"), broken);
  // Had the deletion come before the header check, the player would have lost his game while the
  // list stayed as it was.
  EXPECT_TRUE(folder_.Has("OLDTIMER.PLR"));
}

TEST_F(PurgeTest, ADayCountThatIsNotOneTo32767DaysIsRefusedAndNothingDone) {
  // Zero, a negative number, no digits, a trailing letter, a fraction and one more than the limit.
  // 1d and 7.5 would get past a reader that stops at the first character that is not a digit.
  for (const char* days : {"/PURGE:00", "/PURGE:-9", "/PURGE:", "/PURGE:1d",
                           "/PURGE:7.5", "/PURGE:32768"}) {
    BinaryResult result = Purge({}, days);
    EXPECT_EQ(result.status, 2) << days;
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1)
        << result.err;
    EXPECT_NE(result.err.find(days), std::string::npos) << result.err;
    EXPECT_EQ(folder_.Read("SCORES.SCR"), Fixture("purge/SCORES.SCR"));
    EXPECT_TRUE(folder_.Has("OLDTIMER.PLR"));
  }
}

TEST_F(PurgeTest, TheWholeDayCountIsRead) {
  // 100 days: only Old Timer (40 days) is young enough to stay... and he
  // does; a count read as 10 would take him and his file.
  BinaryResult result = Purge({}, "/PURGE:100");
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_NE(folder_.Read("SCORES.SCR").find("Old Timer"), std::string::npos);
  EXPECT_TRUE(folder_.Has("OLDTIMER.PLR"));
}

TEST_F(PurgeTest, ThePurgeNeedsNoSettingTheListKeepsItsOwn) {
  // Without MQUTIL_EXTRA_FIELDS the header's own extra column count (1)
  // and door flag are kept, and the bulletins still show the column.
  BinaryResult result =
      RunIn(folder_.path(), {"scores.scr", "/purge:21"}, {}, "", kToday);
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(folder_.Read("SCORES.SCR"), Fixture("purge/SCORES.SCR.after"));
  EXPECT_EQ(folder_.Read("SCORES.ASC"), Fixture("purge/SCORES.ASC"));
  // A variable that is set still wins.
  result = RunIn(folder_.path(), {"scores.scr", "/purge:21"},
                 {{"MQUTIL_DOOR_FLAG", "5"}, {"MQUTIL_EXTRA_FIELDS", "0"}}, "",
                 kToday);
  EXPECT_EQ(result.status, 0) << result.err;
  // The two numbers after the ones are the door flag, now 5, and the extra column count, now 0,
  // both taken from the settings. The list was already purged by the first run, and its header is
  // still rewritten.
  EXPECT_NE(folder_.Read("SCORES.SCR").find(" 1, 1, 5, 0, 0,"),
            std::string::npos);
}

TEST_F(PurgeTest, ALadderIsKnownByItsTitle) {
  std::string list = Fixture("purge/SCORES.SCR");
  // Only the title changes and no setting mentions a ladder, so the bulletin's wording can come
  // from nothing else.
  const std::string title =
      "=====[ COMET RALLY SCOREBOARD ]===========================[ BULLETIN "
      "# 7 ]=====";
  list.replace(list.find(title), title.size(),
               "=====[ COMET RALLY CHALLENGE LADDER ]=====================[ "
               "BULLETIN # 7 ]=====");
  folder_.Write("SCORES.SCR", list);
  ASSERT_EQ(
      RunIn(folder_.path(), {"scores.scr", "/purge:21"}, {}, "", kToday).status,
      0);
  EXPECT_NE(folder_.Read("SCORES.ASC")
                .find("The current challenge ladder "
                      "leader is"),
            std::string::npos);
}

TEST_F(PurgeTest, TheSummarySaysWhichPlayerFilesStayedAndWhy) {
  std::string list = Fixture("purge/SCORES.SCR");
  const std::string slot = "0,No Name,0,,,0,,,,02-01-2026";
  list.replace(list.find(slot), slot.size(),
               "9,Stray,0,,,0,,,..\\OUT.PLR,01-01-2026");
  folder_.Write("SCORES.SCR", list);
  folder_.Remove("OLDTIMER.PLR");
  BinaryResult result = Purge();
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_NE(result.out.find("Done: SCORES.SCR: 2 entries kept, 2 removed, "
                            "no period change, 0 player files deleted.\n"
                            "Removed: Old Timer, last played 01-05-2026.\n"
                            "Removed: Stray, last played 01-01-2026.\n"
                            "Player file not deleted: OLDTIMER.PLR: not "
                            "found.\n"
                            "Player file not deleted: ..\\OUT.PLR: outside "
                            "the folder tree"),
            std::string::npos)
      << result.out;
}

// Run from the board's folder against a door's list: the list's names lead
// to the board's folder, and one line on standard error says where they
// stand instead. From the door's own folder nothing is said. (The folder's
// name is in capitals, as the command line is: Windows keeps the case the
// name is given in.)
TEST(PurgeFromAnotherFolder, SaysWhereTheListsNamesStand) {
  ScratchFolder board;
  std::filesystem::create_directory(board.path() / "COMET");
  board.Write("COMET/SCORES.SCR", Fixture("purge/SCORES.SCR"));
  for (const char* player : {"ZORBA.PLR", "OLDTIMER.PLR", "QUILL.PLR"}) {
    board.Write(std::string("COMET/") + player, "saved game");
  }
  std::filesystem::path here = std::filesystem::canonical(board.path());
  BinaryResult result =
      RunIn(board.path(), {"COMET/scores.scr", "/purge:21"}, {}, "", kToday);
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.err,
            "mq38util: warning: names in COMET/scores.scr follow the current "
            "folder " +
                here.string() + ", but ZORBA.PLR is beside the list in " +
                (here / "COMET").string() + ", and so are 2 more names.\n");
  // The run went on, as the names lead.
  EXPECT_TRUE(board.Has("SCORES.ASC"));
  EXPECT_TRUE(board.Has("COMET/OLDTIMER.PLR"));

  // The list named with a folder part that leads back to the current
  // folder. (Not by its absolute name: upper-cased, that is looked up from
  // the root, which qemu-user's -L shows as the cross sysroot's.)
  board.Write("COMET/SCORES.SCR", Fixture("purge/SCORES.SCR"));
  result = RunIn(here / "COMET", {"../COMET/SCORES.SCR", "/purge:21"}, {}, "",
                 kToday);
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.err, "");
  EXPECT_FALSE(board.Has("COMET/OLDTIMER.PLR"));
}

#ifndef _WIN32
// A player file mounted into the tree from elsewhere stays, and says so.
TEST_F(PurgeTest, APlayerFileBehindAMountPointStays) {
  ScratchFolder elsewhere;
  elsewhere.Write("OLDTIMER.PLR", "another tree's");
  std::string at = (folder_.path() / "OLDTIMER.PLR").string();
  if (::mount((elsewhere.path() / "OLDTIMER.PLR").c_str(), at.c_str(), nullptr,
              MS_BIND, nullptr) != 0) {
    GTEST_SKIP() << "no bind mount here (it needs root, and a system that "
                    "lets it)";
  }
  BinaryResult result = Purge();
  ::umount2(at.c_str(), MNT_DETACH);
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_NE(result.out.find("\nPlayer file not deleted: OLDTIMER.PLR: behind "
                            "a mount point.\n"),
            std::string::npos)
      << result.out;
  EXPECT_EQ(elsewhere.Read("OLDTIMER.PLR"), "another tree's");
}
#endif

// Two purges of one list at once, each making the missing bulletins, with
// the process's clock far ahead of the file system's: neither takes the
// other's live temporary file for an old leftover, and both end well.
TEST(ConcurrentPurges, AClockFarAheadClearsNoLiveFile) {
  constexpr int kPairs = 16;
  constexpr const char* kFarAhead = "@2099-01-01 10:15:00";
  std::vector<std::unique_ptr<ScratchFolder>> folders;
  std::vector<std::thread> runs;
  std::vector<int> statuses(2 * kPairs, -1);
  for (int pair = 0; pair < kPairs; ++pair) {
    folders.push_back(std::make_unique<ScratchFolder>());
    folders.back()->Write("SCORES.SCR", Fixture("purge/SCORES.SCR"));
    for (int run = 0; run < 2; ++run) {
      runs.emplace_back([&, pair, run] {
        statuses[static_cast<size_t>(2 * pair + run)] =
            RunIn(folders[static_cast<size_t>(pair)]->path(),
                  {"SCORES.SCR", "/PURGE:21"}, {{"MQUTIL_EXTRA_FIELDS", "1"}},
                  "", kFarAhead)
                .status;
      });
    }
  }
  for (std::thread& run : runs) run.join();
  EXPECT_EQ(statuses, std::vector<int>(2 * kPairs, 0));
  for (const auto& folder : folders) {
    EXPECT_EQ(folder->Names(), (std::vector<std::string>{
                                   "SCORES.ASC", "SCORES.SCR", "scores.ans"}));
  }
}

}  // namespace
}  // namespace mq::e2e
