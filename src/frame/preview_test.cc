// The preview on the fakes: what it shows, that it agrees with the purge
// that follows it, that it changes nothing, and that it fails where the
// purge would fail before writing.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <sstream>

#include "doorlib/testing/fixture.h"
#include "doorlib/testing/test_machine.h"
#include "frame/run.h"
#include "frame/test_run.h"

namespace mq {
namespace {

using testing::ListText;
using testing::TestRun;

// The lines of a screen that begin with prefix, prefix cut off.
std::vector<std::string> LinesAfter(const std::string& screen,
                                    const std::string& prefix) {
  std::vector<std::string> found;
  std::istringstream lines(screen);
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with(prefix)) found.push_back(line.substr(prefix.size()));
  }
  return found;
}

// Every way an entry goes or stays, and a player file goes or stays, in one
// list: the preview names each as the purge then does, and the purge
// deletes exactly the files the preview said it would.
TEST(Preview, ShowsWhatThePurgeThenDoesAndChangesNothing) {
  const std::string longName(130, 'L');
  TestRun preview, purge;
  for (TestRun* r : {&preview, &purge}) {
    // The run log and the backup the purge keeps are never a player's file,
    // though a preview writes neither.
    r->environment = {{"MQUTIL_LOG", "RUN.LOG"}, {"MQUTIL_BACKUP", "1"}};
    testing::MemoryFileSystem& files = r->t.files;
    files.files["SCORES.SCR"] = ListText(
        " 99, 10, 11, 1, 1, 0, 0, 0, 0,02-28-2026,01-31-2026,01-01-2026",
        {"1,Old Timer,,,,0,,,OLD.PLR,01-05-2026",
         "2,Letters,,,,0,,,LETTERS.PLR,xx-yy-zzzz",
         "0,No Name,,,,0,,,BLANK.PLR,01-01-2026", "3,Young,,,,0,,,,02-13-2026",
         "4," + longName + ",,,,0,,,GONE.PLR,12-24-2025",
         "5,Listed,,,,0,,,scores.scr,01-01-2026",
         "6,Twice,,,,0,,,old.plr,01-01-2026",
         "7,Shut,,,,0,,,SHUT.PLR,01-01-2026",
         "8,Logged,,,,0,,,RUN.LOG,01-01-2026",
         "9,Backed,,,,0,,,SCORES.SCR.BAK,01-01-2026",
         "10,Mangled,,,,0,,,MANGLED.PLR,01-01-2026,x"});
    for (const char* name :
         {"OLD.PLR", "LETTERS.PLR", "BLANK.PLR", "SHUT.PLR", "MANGLED.PLR"}) {
      files.files[name] = "saved game";
    }
    files.FailAt("unlink", "SHUT.PLR");  // the system will not let it go
  }
  const auto before = preview.t.files.files;

  EXPECT_EQ(preview.Run("SCORES.SCR /PREVIEW:21"), 0);
  EXPECT_EQ(
      preview.t.console.screen,
      "Would make no period change.\n"
      "Would remove: Old Timer, last played 01-05-2026.\n"
      "Would remove: " +
          longName.substr(0, 100) +
          "..., last played 12-24-2025.\n"
          "Would remove: Listed, last played 01-01-2026.\n"
          "Would remove: Twice, last played 01-01-2026.\n"
          "Would remove: Shut, last played 01-01-2026.\n"
          "Would remove: Logged, last played 01-01-2026.\n"
          "Would remove: Backed, last played 01-01-2026.\n"
          "Would remove: Mangled, last played 01-01-2026.\n"
          "Would keep: Letters: its date \"xx-yy-zzzz\" cannot be "
          "read.\n"
          "Would delete player file: OLD.PLR.\n"
          "Would delete player file: BLANK.PLR.\n"
          "Would keep player file: GONE.PLR: not found.\n"
          "Would keep player file: scores.scr: it is the list, its "
          "backup, the run log or a bulletin.\n"
          "Would keep player file: old.plr: not found.\n"
          "Would keep player file: SHUT.PLR: the system refused to "
          "delete it.\n"
          "Would keep player file: RUN.LOG: it is the list, its backup, the "
          "run log or a bulletin.\n"
          "Would keep player file: SCORES.SCR.BAK: it is the list, its "
          "backup, the run log or a bulletin.\n"
          "Would keep player file: MANGLED.PLR: its entry is "
          "malformed.\n"
          "Would write bulletins: SCORES.ASC.\n"
          "Preview of /PURGE:21: SCORES.SCR: 2 entries kept, 9 removed (8 "
          "players, 1 empty place), "
          "no period change, 2 player files deleted; nothing was "
          "changed.\n");
  EXPECT_EQ(preview.t.files.files, before);
  EXPECT_EQ(preview.t.files.log, std::vector<std::string>{"read SCORES.SCR"});

  EXPECT_EQ(purge.Run("SCORES.SCR /PURGE:21"), 0);
  const std::string& said = preview.t.console.screen;
  const std::string& done = purge.t.console.screen;
  EXPECT_EQ(LinesAfter(said, "Would remove: "), LinesAfter(done, "Removed: "));
  EXPECT_EQ(LinesAfter(said, "Would keep: "), LinesAfter(done, "Kept: "));
  EXPECT_EQ(LinesAfter(said, "Would keep player file: "),
            LinesAfter(done, "Player file not deleted: "));
  std::set<std::string> deleted;
  for (const auto& [name, bytes] : before) {
    if (!purge.t.files.files.count(name)) deleted.insert(name + ".");
  }
  std::vector<std::string> toDelete =
      LinesAfter(said, "Would delete player file: ");
  EXPECT_EQ(std::set(toDelete.begin(), toDelete.end()), deleted);
}

// The first line: the change the purge would make, and what it would
// record, as the bulletins would show it.
TEST(Preview, TheFirstLineSaysWhatPeriodChangeWouldBeRecorded) {
  struct Case {
    std::string header;
    std::vector<std::string> entries;
    std::string line;
  } cases[] = {
      // Nobody has played this month: the month rolls over as it loads.
      {" 99, 10, 1, 1, 1, 0, 0, 0, 0,01-31-2026,12-31-2025,12-01-2025",
       {"700,Zorba,,,,0,,,,01-28-2026"},
       "Would roll the month over, recording: The high score leader for "
       "01-01-2026 to 01-31-2026 was Zorba with 700 points. Next reset date "
       "02-28-2026."},
      // The month's only play goes: it rolls over once the purge is done.
      {" 99, 10, 2, 1, 1, 0, 0, 0, 0,01-31-2026,12-31-2025,12-01-2025",
       {"0,No Name,0,,,0,,,,02-01-2026", "500,Second,0,,,0,,,,01-28-2026"},
       "Would roll the month over, recording: The high score leader for "
       "01-01-2026 to 01-31-2026 was Second with 500 points. Next reset date "
       "02-28-2026."},
      {" 99, 10, 2, 1, 1, 0, 0, 0, 30,02-14-2026,01-15-2026,12-16-2025",
       {"9,First,,,,0,,,,02-13-2026", "3,C,,,,0,,,,01-01-2026"},
       "Would reset the list (2 entries cleared), recording: The high score "
       "leader for 01-15-2026 to 02-14-2026 was First with 9 points. Next "
       "reset date 03-16-2026."},
  };
  for (const Case& c : cases) {
    TestRun r;
    r.t.files.files["SCORES.SCR"] = ListText(c.header, c.entries);
    EXPECT_EQ(r.Run("SCORES.SCR /PREVIEW:30"), 0);
    const std::string& screen = r.t.console.screen;
    EXPECT_EQ(screen.substr(0, screen.find('\n')), c.line);
  }
}

// Under share mode the list is read under a read lock, taken by the
// purge's rule (one try, then the wait) and let go once it is read.
TEST(Preview, UnderShareModeTheListIsReadUnderAReadLock) {
  TestRun r;
  r.environment = {{"MQUTIL_SHARE_MODE", "1"}};
  r.t.files.files["SCORES.SCR"] = testing::Fixture("purge/SCORES.SCR");
  r.t.files.lockRefusals = 1;
  EXPECT_EQ(r.Run("SCORES.SCR /PREVIEW:21"), 0);
  EXPECT_EQ(r.t.files.log,
            (std::vector<std::string>{"read lock refused SCORES.SCR",
                                      "read lock SCORES.SCR within 150 s",
                                      "read SCORES.SCR", "unlock SCORES.SCR"}));
  EXPECT_NE(r.t.console.local.find("is locked by another program; waiting"),
            std::string::npos);
  // A reader elsewhere does not stand in its way; a writer does.
  auto reader = r.t.files.OpenReadLocked("SCORES.SCR", Where::Here());
  reader->Lock();
  EXPECT_EQ(r.Run("SCORES.SCR /PREVIEW:21"), 0);
  reader.reset();
  auto writer = r.t.files.OpenLocked("SCORES.SCR", Where::Here());
  writer->Lock();
  EXPECT_EQ(r.Run("SCORES.SCR /PREVIEW:21"), code::kPermissionDenied);
}

// Before its first write the purge fails in a handful of ways; the preview
// fails in each the same way, and writes nothing.
TEST(Preview, FailsWhereThePurgeFailsBeforeItWrites) {
  const std::string list = testing::Fixture("purge/SCORES.SCR");
  std::string likeTheList = list;
  likeTheList.replace(likeTheList.find("  SCORES.ASC  "), 14, "scores.scr");
  struct Case {
    const char* what;
    std::function<void(TestRun&)> arrange;
    int status;
  } cases[] = {
      {"no list", [](TestRun&) {}, code::kFileNotFound},
      {"a broken header",
       [](TestRun& r) {
         r.t.files.files["SCORES.SCR"] = " 99, 10, 4, 1\r\nrest\r\n";
       },
       code::kBadRecordNumber},
      {"a bulletin named like the list",
       [&](TestRun& r) { r.t.files.files["SCORES.SCR"] = likeTheList; },
       code::kBadFileName},
      {"a root run that cannot act as the owner",
       [&](TestRun& r) {
         r.t.files.files["SCORES.SCR"] = list;
         r.t.files.owners["SCORES.SCR"] = 1000;
         r.t.identity.superuser = true;
         r.t.identity.refusal = "uid 1000 has no account";
       },
       code::kPermissionDenied},
      {"a lock that never frees",
       [&](TestRun& r) {
         r.t.files.files["SCORES.SCR"] = list;
         r.environment = {{"MQUTIL_SHARE_MODE", "1"}};
         r.t.files.lockRefusals = -1;
       },
       code::kPermissionDenied},
      {"a read that fails",
       [&](TestRun& r) {
         r.t.files.files["SCORES.SCR"] = list;
         r.t.files.FailAt("read", "SCORES.SCR");
       },
       code::kDeviceIo},
  };
  for (const Case& c : cases) {
    TestRun purge, preview;
    c.arrange(purge);
    c.arrange(preview);
    const auto before = preview.t.files.files;
    EXPECT_EQ(purge.Run("SCORES.SCR /PURGE:21"), c.status) << c.what;
    EXPECT_EQ(preview.Run("SCORES.SCR /PREVIEW:21"), c.status) << c.what;
    EXPECT_EQ(preview.t.files.files, before) << c.what;
    EXPECT_EQ(preview.t.console.screen.find("Would"), std::string::npos)
        << c.what;
  }
}

}  // namespace
}  // namespace mq
