#include "scorefile/purge.h"

#include <gtest/gtest.h>

#include "doorlib/file_channel.h"
#include "doorlib/testing/test_door.h"
#include "scorefile/entry_record.h"
#include "scorefile/load.h"
#include "scorefile/score_file.h"

namespace mq {
namespace {

// A loaded list of entries (today is 02-14-2026), purged of purgeDays.
struct Purge {
  testing::TestDoor t;
  FileChannel channel{t.files};
  ScoreFile score;
  SplitState split;
  int16_t kept = -1;

  Purge(const std::vector<std::string>& entries, int16_t purgeDays) {
    t.door.LibraryInit({});
    t.block.scoreFileName = "SCORES.SCR";
    t.block.purgeDays = purgeDays;
    score.header = {99,
                    10,
                    static_cast<int16_t>(entries.size()),
                    1,
                    1,
                    0,
                    0,
                    0,
                    0,
                    "02-28-2026",
                    "01-31-2026",
                    "01-01-2026"};
    score.titleLine = "title";
    score.closingLine = "closing";
    score.entries.assign(entries.size() + 12, "");
    for (size_t i = 0; i < entries.size(); ++i)
      score.entries[i + 1] = entries[i];
  }
  Purge& Run() {
    kept = PurgeEntries(t.door, channel, score, split);
    return *this;
  }
  // The entry lines of the file the purge wrote.
  std::vector<std::string> Written() {
    std::vector<std::string> lines;
    std::string file = t.files.files["SCORES.SCR"];
    size_t at = 0;
    while (at < file.size()) {
      size_t end = file.find("\r\n", at);
      lines.push_back(file.substr(at, end - at));
      at = end + 2;
    }
    return std::vector<std::string>(lines.begin() + 7, lines.end() - 1);
  }
};

TEST(PurgeEntries, RemovesOldEntriesAndEmptySlotsKeepingTheOrder) {
  std::vector<std::string> entries = {
      "1,Six days,,,,0,,,,02-08-2026",    // stays
      "2,Seven days,,,,0,,,,02-07-2026",  // removed: exactly 7 days
      "3,Future,,,,0,,,,02-20-2026",      // a negative age stays
      "4,No Name,,,,0,,,,02-13-2026",     // an empty slot goes
      "5,no name,,,,0,,,,02-13-2026",     // not the placeholder: stays
      "6,Letters,,,,0,,,,xx-yy-zzzz",     // the oldest age
  };
  Purge p(entries, 7);
  p.Run();
  EXPECT_EQ(p.kept, 3);
  EXPECT_EQ(p.Written(),
            (std::vector<std::string>{entries[0], entries[2], entries[4]}));
  EXPECT_EQ(p.t.console.screen,
            "Purging SCORES.SCR of all entries over 7 days old.\n");
  EXPECT_EQ(p.t.console.pieces[0].second, 7);
  EXPECT_EQ(p.t.block.displayCode, 12);
}

TEST(PurgeEntries, TheHeaderItWritesAlreadyCountsTheKeptEntries) {
  Purge p({"1,A,,,,0,,,,01-01-2026", "2,B,,,,0,,,,02-13-2026"}, 21);
  p.Run();
  std::string file = p.t.files.files["SCORES.SCR"];
  EXPECT_EQ(file.substr(0, file.find("\r\n")),
            " 99, 10, 1, 1, 1, 0, 0, 0, 0,02-28-2026,01-31-2026,01-01-2026");
  EXPECT_EQ(file.substr(file.size() - 9), "closing\r\n");
}

TEST(PurgeEntries, AnEmptyOrFullyPurgedListLeavesTheFrame) {
  for (auto entries :
       {std::vector<std::string>{},
        std::vector<std::string>{"1,A,,,,0,,,,01-01-2026",
                                 "0,No Name,,,,0,,,,02-14-2026"}}) {
    Purge p(entries, 21);
    p.Run();
    EXPECT_EQ(p.kept, 0);
    EXPECT_TRUE(p.Written().empty());
  }
}

TEST(PurgeEntries, DeletesTheFilesOfRemovedPlayersOnly) {
  Purge p(
      {"1,Old,,,,0,,,OLD.PLR,01-01-2026", "2,Young,,,,0,,,YOUNG.PLR,02-13-2026",
       "3,No Name,,,,0,,,SLOT.PLR,02-13-2026",  // empty slot, too young
       "4,Older,,,,0,,,OLDER.PLR,01-02-2026", "5,Nofile,,,,0,,,,01-01-2026",
       "6,Gone,,,,0,,,GONE.PLR,01-01-2026"},  // already missing
      21);
  for (const char* name : {"OLD.PLR", "YOUNG.PLR", "SLOT.PLR", "OLDER.PLR"}) {
    p.t.files.files[name] = "player";
  }
  p.Run();
  EXPECT_FALSE(p.t.files.Exists("OLD.PLR"));
  EXPECT_FALSE(p.t.files.Exists("OLDER.PLR"));
  EXPECT_TRUE(p.t.files.Exists("YOUNG.PLR"));
  EXPECT_TRUE(p.t.files.Exists("SLOT.PLR"));
  // The shortened list is in place before any player file goes.
  auto commit = std::find(p.t.files.log.begin(), p.t.files.log.end(),
                          "commit SCORES.SCR");
  auto removal =
      std::find(p.t.files.log.begin(), p.t.files.log.end(), "remove OLD.PLR");
  EXPECT_LT(commit, removal);
}

TEST(PurgeEntries, APlayerFileNamedByAMisshapenRecordIsNotDeleted) {
  // A name holding a comma moves another text into the player file field.
  Purge p({"1,Evil,Name,,,0,,,SCORES.SCR,,01-01-2026",
           "2,Up,,,,0,,,..\\OUTSIDE.PLR,01-01-2026",
           "3,Root,,,,0,,,\\ETC\\PASSWD,01-01-2026"},
          21);
  p.t.files.files["SCORES.SCR"] = "list";
  p.Run();
  EXPECT_EQ(p.kept, 0);
  EXPECT_TRUE(p.t.files.Exists("SCORES.SCR"));
  EXPECT_EQ(std::count_if(p.t.files.log.begin(), p.t.files.log.end(),
                          [](const std::string& entry) {
                            return entry.rfind("remove", 0) == 0;
                          }),
            0);
}

TEST(PurgeEntries, TheLargestEntryCountEnds) {
  Purge p(std::vector<std::string>(32767, "1,A,,,,0,,,,02-13-2026"), 21);
  p.Run();
  EXPECT_EQ(p.kept, 32767);
  EXPECT_EQ(p.Written().size(), 32767u);
}

TEST(PurgeEntries, APlayerFileThatNamesTheListOrABulletinIsKept) {
  Purge p({"1,A,,,,0,,,SCORES.SCR,01-01-2026", "2,B,,,,0,,,A.ASC,01-01-2026",
           "3,C,,,,0,,,A.ANS,01-01-2026"},
          21);
  p.score.asciiBulletinPath = "A.ASC";
  p.score.ansiBulletinPath = "A.ANS";
  p.t.files.files["A.ASC"] = "bulletin";
  p.t.files.files["A.ANS"] = "bulletin";
  p.Run();
  EXPECT_EQ(p.kept, 0);
  EXPECT_TRUE(p.t.files.Exists("SCORES.SCR"));
  EXPECT_TRUE(p.t.files.Exists("A.ASC"));
  EXPECT_TRUE(p.t.files.Exists("A.ANS"));
}

TEST(PurgeEntries, ThenTheReloadReadsTheKeptEntries) {
  Purge p({"1,A,,,,0,,,,01-01-2026", "2,B,,,,0,,,,02-13-2026",
           "3,C,,,,0,,,,02-12-2026"},
          21);
  p.Run();
  int16_t exists = 0;
  ASSERT_EQ(LoadScoreFile(p.t.door, p.channel, p.score, "", exists, p.kept),
            LoadOutcome::kLoaded);
  EXPECT_EQ(p.score.header.entryCount, 2);
  EXPECT_EQ(p.score.entries[1], "2,B,,,,0,,,,02-13-2026");
  EXPECT_EQ(p.score.closingLine, "closing");
}

}  // namespace
}  // namespace mq
