#include "scorefile/load.h"

#include <gtest/gtest.h>

#include "doorlib/file_channel.h"
#include "doorlib/testing/test_door.h"
#include "scorefile/score_file.h"

namespace mq {
namespace {

constexpr const char* kBlank = "0,No Name,,,,0,,,,02-14-2026";

// A score file as text: header numbers, entry lines and the rest fixed.
std::string ScoreText(const std::string& numbers, const std::string& dates,
                      const std::vector<std::string>& entries,
                      const std::string& paths = "A.ASC\r\nA.ANS\r\n") {
  std::string text = numbers + "," + dates + "\r\n" + paths +
                     "prior\r\ntitle\r\ncolumns\r\nrule\r\n";
  for (const std::string& entry : entries) text += entry + "\r\n";
  return text + "closing\r\n";
}

struct Loader {
  testing::TestDoor t;
  FileChannel channel{t.files};
  ScoreFile score;
  int16_t existsFlag = 0;

  explicit Loader(std::string text) {
    t.block.scoreFileName = "SCORES.SCR";
    t.files.files["SCORES.SCR"] = std::move(text);
    t.door.LibraryInit({});  // today is 02-14-2026
  }
  int16_t Load(std::optional<int16_t> keptCount = std::nullopt,
               std::string blank = kBlank) {
    try {
      LoadScoreFile(t.door, channel, score, blank, existsFlag, keptCount);
    } catch (const Failure& failure) {
      return failure.code;
    }
    return 0;
  }
};

std::vector<std::string> Entries(int count, const std::string& date) {
  std::vector<std::string> entries;
  for (int i = 1; i <= count; ++i) {
    entries.push_back(std::to_string(i) + ",P" + std::to_string(i) +
                      ",,,,0,,,," + date);
  }
  return entries;
}

const char* kMonthDates = "02-28-2026,01-31-2026,01-01-2026";

TEST(LoadScoreFile, SizesTheListAndFillsTheBulletinPositions) {
  struct Case {
    int entryCount;
    const char* numbers;  // fileLimit .. resetDays
    size_t size;          // positions 0 to size - 1
    int16_t bulletinLimit;
    int firstBlank, lastBlank;  // positions holding the blank record
  } cases[] = {
      {0, " 99, 10, 0, 1, 1, 0, 0, 0, 0", 12, 10, 1, 10},
      {25, " 99, 10, 25, 1, 1, 0, 0, 0, 0", 28, 10, 0, -1},
      {25, " 99, 10, 25, 0, 1, 0, 0, 0, 0", 28, 25, 0, -1},
      {9, " 99, 10, 9, 0, 1, 0, 0, 0, 0", 12, 10, 10, 10},
      {3, " 99, 5, 3, 1, 1, 0, 0, 0, 0", 12, 5, 4, 5},  // still reaches 10
  };
  for (const Case& c : cases) {
    Loader l(
        ScoreText(c.numbers, kMonthDates, Entries(c.entryCount, "02-13-2026")));
    ASSERT_EQ(l.Load(), 0) << c.numbers;
    EXPECT_EQ(l.score.entries.size(), c.size) << c.numbers;
    EXPECT_EQ(l.score.header.bulletinLimit, c.bulletinLimit) << c.numbers;
    for (size_t i = 0; i < l.score.entries.size(); ++i) {
      bool blank = static_cast<int>(i) >= c.firstBlank &&
                   static_cast<int>(i) <= c.lastBlank && i != 0;
      bool entry = i >= 1 && static_cast<int>(i) <= c.entryCount;
      EXPECT_EQ(l.score.entries[i],
                blank   ? std::string(kBlank)
                : entry ? Entries(c.entryCount, "02-13-2026")[i - 1]
                        : std::string())
          << c.numbers << " position " << i;
    }
  }
}

TEST(LoadScoreFile, ReadsEveryLineAndTrimsThePaths) {
  Loader l(ScoreText(
      " 99, 10, 2, 1, 1, 7, 3, 1, 0", kMonthDates,
      {"730,Zorba,212,,,0,,,,02-13-2026", "1,A,,b,,,,,x,y,,02-13-2026"},
      "  C:\\A.ASC  \r\n C:\\A.ANS\r\n"));
  ASSERT_EQ(l.Load(), 0);
  const ScoreFile& s = l.score;
  EXPECT_EQ(s.header.fileLimit, 99);
  EXPECT_EQ(s.header.entryCount, 2);
  EXPECT_EQ(s.header.nextResetDate, "02-28-2026");
  EXPECT_EQ(s.header.priorPeriodStart, "01-01-2026");
  EXPECT_EQ(s.asciiBulletinPath, "C:\\A.ASC");
  EXPECT_EQ(s.ansiBulletinPath, "C:\\A.ANS");
  EXPECT_EQ(s.priorLeaderRecord, "prior");
  EXPECT_EQ(s.ruleLine, "rule");
  EXPECT_EQ(s.entries[2], "1,A,,b,,,,,x,y,,02-13-2026");  // extra commas kept
  EXPECT_EQ(s.closingLine, "closing");
  // Fields 6 to 8 stay the run's own values.
  EXPECT_EQ(l.t.block.doorFlag, 0);
  EXPECT_EQ(l.t.block.extraFieldCount, 0);
  EXPECT_EQ(l.t.block.asciiOnly, 0);
}

TEST(LoadScoreFile, RollsOverAMonthInWhichNobodyHasPlayed) {
  struct Case {
    std::vector<std::string> entries;
    bool rolled;
  } cases[] = {
      {{"1,A,,,,0,,,,02-13-2026"}, false},
      {{"1,A,,,,0,,,,01-31-2026", "2,B,,,,0,,,,02-01-2026"}, false},
      {{"1,A,,,,0,,,,01-31-2026"}, true},
      {{"1,A,,,,0,,,,02-13-2025"}, true},  // same month, another year
      {{"02-2026"}, true},                 // too short to hold a date
      {{}, true},                          // an empty list too
  };
  for (const Case& c : cases) {
    Loader l(ScoreText(
        " 99, 10, " + std::to_string(c.entries.size()) + ", 1, 1, 0, 0, 0, 0",
        "old,old,old", c.entries));
    ASSERT_EQ(l.Load(), 0);
    EXPECT_EQ(l.score.header.nextResetDate == "02-28-2026", c.rolled);
    if (c.rolled) {
      EXPECT_EQ(l.score.header.priorPeriodStart, "01-01-2026");
      EXPECT_EQ(l.score.header.priorPeriodEnd, "01-31-2026");
      EXPECT_EQ(l.score.priorLeaderRecord,
                c.entries.empty() ? "" : c.entries[0]);
    } else {
      EXPECT_EQ(l.score.priorLeaderRecord, "prior");
    }
  }
}

TEST(LoadScoreFile, ResetsWhenTheNextResetDateHasCome) {
  for (auto [next, reset] : {std::pair{"02-14-2026", true},
                             {"02-11-2026", true},
                             {"02-15-2026", false}}) {
    Loader l(ScoreText(" 99, 20, 12, 1, 1, 0, 0, 0, 30",
                       std::string(next) + ",01-15-2026,12-16-2025",
                       Entries(12, "02-13-2026")));
    ASSERT_EQ(l.Load(), 0);
    const ScoreFile& s = l.score;
    if (!reset) {
      EXPECT_EQ(s.header.entryCount, 12) << next;
      EXPECT_EQ(s.header.nextResetDate, next);
      continue;
    }
    EXPECT_EQ(s.header.entryCount, 0) << next;
    EXPECT_EQ(s.header.bulletinLimit, 10);
    EXPECT_EQ(s.priorLeaderRecord, Entries(1, "02-13-2026")[0]);
    for (int i = 1; i <= 10; ++i) EXPECT_EQ(s.entries[i], kBlank);
    // The new period starts on the day of the reset.
    EXPECT_EQ(s.header.priorPeriodEnd, "02-14-2026");
    EXPECT_EQ(s.header.nextResetDate, "03-16-2026");
    EXPECT_EQ(s.header.priorPeriodStart, "01-15-2026");
  }
}

TEST(LoadScoreFile, AResetOfASmallListStillFillsTenPositions) {
  Loader l(ScoreText(" 5, 3, 2, 1, 1, 0, 0, 0, 10", "02-01-2026,x,y",
                     Entries(2, "02-13-2026")));
  ASSERT_EQ(l.Load(std::nullopt, ""), 0);  // a purge run: blank is empty
  EXPECT_EQ(l.score.header.bulletinLimit, 10);
  EXPECT_GE(l.score.entries.size(), 11u);
  for (int i = 1; i <= 10; ++i) EXPECT_EQ(l.score.entries[i], "");
}

TEST(LoadScoreFile, EntryCountsNegativeOrGivenByThePurge) {
  Loader negative(ScoreText(" 99, 10,-3, 1, 1, 0, 0, 0, 0", kMonthDates, {}));
  ASSERT_EQ(negative.Load(), 0);
  EXPECT_EQ(negative.score.header.entryCount, 0);
  EXPECT_EQ(negative.score.closingLine, "closing");

  // After a purge that kept 3 of 7: three entry lines, then the closing line.
  std::vector<std::string> kept = Entries(3, "02-13-2026");
  Loader reload(ScoreText(" 99, 10, 7, 1, 1, 0, 0, 0, 0", kMonthDates, kept));
  ASSERT_EQ(reload.Load(3), 0);
  EXPECT_EQ(reload.score.header.entryCount, 3);
  EXPECT_EQ(reload.score.entries[3], kept[2]);
  EXPECT_EQ(reload.score.closingLine, "closing");
}

TEST(LoadScoreFile, RefusesAFileItCannotReadFaithfully) {
  struct Case {
    std::string text;
    int16_t code;
  } cases[] = {
      {ScoreText(" 99, 10, 3, 1, 1, 0, 0, 0, 0", kMonthDates,
                 Entries(2, "02-13-2026")),
       code::kInputPastEnd},
      {" 99, 10, 0, 1, 1, 0, 0, 0, 0," + std::string(kMonthDates) + "\r\nA\r\n",
       code::kInputPastEnd},
      {ScoreText(" 99, 10, 0, 1, 1, 0, 0, 0", kMonthDates, {}),
       code::kBadRecordNumber},  // eleven fields
      {ScoreText(" 99, 10, 0, 1, 1, 0, 0, 0, 0, 0", kMonthDates, {}),
       code::kBadRecordNumber},  // thirteen fields
      {ScoreText(" 99, 40000, 0, 1, 1, 0, 0, 0, 0", kMonthDates, {}),
       code::kOverflow},
      {"", code::kInputPastEnd},
  };
  for (const Case& c : cases) {
    Loader l(c.text);
    EXPECT_EQ(l.Load(), c.code) << c.text;
  }
}

TEST(LoadScoreFile, NumberFieldsOfLettersReadAsZeroAndAMissingFileIsSaid) {
  Loader l(ScoreText("abc, 10, 0, 1, 1, 0, 0, 0, 0", kMonthDates, {}));
  ASSERT_EQ(l.Load(), 0);
  EXPECT_EQ(l.score.header.fileLimit, 0);

  Loader missing("");
  missing.t.files.files.clear();
  EXPECT_EQ(LoadScoreFile(missing.t.door, missing.channel, missing.score, "",
                          missing.existsFlag),
            LoadOutcome::kMissing);
  EXPECT_EQ(missing.existsFlag, 0);
}

}  // namespace
}  // namespace mq
