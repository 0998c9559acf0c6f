#include "bulletins/writer.h"

#include <gtest/gtest.h>

#include "bulletins/colours.h"
#include "bulletins/headings.h"
#include "doorlib/file_channel.h"
#include "doorlib/testing/fixture.h"
#include "doorlib/testing/test_door.h"
#include "scorefile/definition.h"
#include "scorefile/entry_record.h"
#include "scorefile/score_file.h"

namespace mq {
namespace {

// The example list: Comet Rally, bulletin 7, one extra column, ten entries,
// written on 02-14-2026 at 10:15.
struct Publication {
  testing::TestDoor t;
  FileChannel channel{t.files};
  ScoreFile score;
  SplitState split;
  ColourSet colours;

  Publication() {
    t.door.LibraryInit({{"MQUTIL_EXTRA_FIELDS", "1"}});
    t.block.units = "points";
    t.block.extraFieldName[1] = "Kills";
    Templates templates;
    templates.displayName = "Comet Rally";
    templates.blankRecord = "0,No Name,0,,,0,,,,01-20-2026";
    BuildBulletinHeadings(t.block, templates, " 7", score);
    score.header = {99, 10,           10,           1,           1, 0, 1, 0,
                    0,  "02-28-2026", "01-31-2026", "01-01-2026"};
    score.asciiBulletinPath = "COMET.ASC";
    score.ansiBulletinPath = "COMET.ANS";
    score.entries.assign(12, templates.blankRecord);
    score.entries[0] = "";
    score.entries[1] = "730,Zorba,212,,,0,,,,02-13-2026";
    score.entries[2] = "415,Lady Quill,97,,,0,,,,02-10-2026";
  }
  Publication& Write() {
    WriteBulletins(t.door, channel, score, split, colours);
    return *this;
  }
  std::vector<std::string> Lines(const std::string& name) {
    std::vector<std::string> lines;
    const std::string& file = t.files.files[name];
    for (size_t at = 0; at < file.size();) {
      size_t end = file.find("\r\n", at);
      lines.push_back(file.substr(at, end - at));
      at = end + 2;
    }
    return lines;
  }
};

TEST(WriteBulletins, TheExampleBulletinPlainAndAnsi) {
  Publication p;
  p.Write();
  EXPECT_EQ(p.t.files.files["COMET.ASC"],
            testing::Fixture("bulletins/COMET.ASC"));
  EXPECT_EQ(p.t.files.files["COMET.ANS"],
            testing::Fixture("bulletins/COMET.ANS"));
  EXPECT_EQ(p.t.files.log, (std::vector<std::string>{
                               "replace COMET.ASC", "commit COMET.ASC",
                               "replace COMET.ANS", "commit COMET.ANS"}));
  EXPECT_EQ(p.t.block.expectedError, 0);
}

TEST(WriteBulletins, WhichFilesAreWritten) {
  struct Case {
    const char* ascii;
    const char* ansi;
    int16_t asciiOnly;
    std::vector<std::string> written;
  } cases[] = {
      {"", "COMET.ANS", 0, {}},
      {"COMET.ASC", "", 0, {"COMET.ASC"}},
      {"COMET.ASC", "COMET.ANS", 1, {"COMET.ASC"}},
  };
  for (const Case& c : cases) {
    Publication p;
    p.score.asciiBulletinPath = c.ascii;
    p.score.ansiBulletinPath = c.ansi;
    p.t.block.asciiOnly = c.asciiOnly;
    p.Write();
    std::vector<std::string> written;
    for (auto& [name, bytes] : p.t.files.files) written.push_back(name);
    EXPECT_EQ(written, c.written) << c.ascii << "|" << c.ansi;
  }
}

TEST(WriteBulletins, AsciiOnlyCarriesAtCodesAndNeverTheClearScreen) {
  Publication p;
  p.t.block.asciiOnly = 1;
  p.Write();
  std::vector<std::string> lines = p.Lines("COMET.ASC");
  EXPECT_EQ(lines[1].substr(0, 13), "@X0D=====@X0F");
  EXPECT_EQ(lines[0], "");
  EXPECT_EQ(lines.back(), "@X0D");
  EXPECT_EQ(p.t.files.files["COMET.ASC"].find("@CLS@"), std::string::npos);
}

TEST(WriteBulletins, ACentredTitleAndItsClosingLine) {
  Publication p;
  p.score.titleLine = std::string(14, '=') + "[ Tales CHALLENGE LADDER ]" +
                      std::string(13, '=');
  p.score.closingLine = std::string(79, '=');
  p.Write();
  std::vector<std::string> ansi = p.Lines("COMET.ANS");
  const std::string m = "\x1b[0;1;35m", w = "\x1b[0;1;37m", c = "\x1b[0;1;36m";
  EXPECT_EQ(ansi[1], m + std::string(14, '=') + w + "[" + c +
                         " Tales CHALLENGE LADDER " + w + "]" + m +
                         std::string(13, '='));
  EXPECT_EQ(ansi[ansi.size() - 2], "");
  EXPECT_EQ(ansi.back(), m + std::string(79, '='));
}

TEST(WriteBulletins, RowsKeepTheirWidthWhateverTheyHold) {
  Publication p;
  p.t.block.extraFieldCount = 3;
  p.score.columnLine = std::string(77, 'c');
  p.score.entries[1] = std::string(15, '9') + "," + std::string(30, 'N') +
                       ",twelve chars,x,,0,,,,02-13-2026";
  p.score.entries[2] = std::string(50, 'S') + ",Name,,,,0,,,,02-13-2026";
  p.score.entries[3] = "";  // a filler slot of a purge run
  p.Write();
  std::vector<std::string> rows = p.Lines("COMET.ASC");
  EXPECT_EQ(rows[12], " 1. " + std::string(25, 'N') + std::string(15, '9') +
                          "twelve char" + std::string(10, ' ') + "x" +
                          std::string(11, ' '));
  EXPECT_EQ(rows[13], " 2. " + std::string(40, 'S') + std::string(33, ' '));
  EXPECT_EQ(rows[14], " 3. " + std::string(73, ' '));
  for (int i = 12; i < 22; ++i) EXPECT_EQ(rows[i].size(), 77u) << i;
}

TEST(WriteBulletins, TheTwoColumnRow) {
  Publication p;
  p.t.block.listType = 2;
  p.Write();
  std::vector<std::string> plain = p.Lines("COMET.ASC");
  EXPECT_EQ(plain[12],
            " 1. Zorba" + std::string(28, ' ') + "730" + std::string(39, ' '));
  EXPECT_EQ(plain[21].substr(0, 4), "10. ");
  for (int i = 12; i < 22; ++i) EXPECT_EQ(plain[i].size(), 79u);
  std::vector<std::string> ansi = p.Lines("COMET.ANS");
  EXPECT_EQ(ansi[12], "\x1b[0;1;33m 1. \x1b[0;1;32mZorba" +
                          std::string(28, ' ') + "\x1b[0;1;37m730   " +
                          "\x1b[0;1;32m" + std::string(36, ' '));
}

TEST(WriteBulletins, TheLargestBulletinLimitEnds) {
  Publication p;
  p.score.header.bulletinLimit = 32767;
  p.score.entries.resize(32769);
  p.score.ansiBulletinPath.clear();
  p.Write();
  std::vector<std::string> lines = p.Lines("COMET.ASC");
  EXPECT_EQ(lines.size(), 14u + 32767u);
  EXPECT_EQ(lines[12 + 32766].substr(12, 4), "67. ");
}

TEST(WriteBulletins, ThePostedLineIsWhiteAfterTwentySixBlanks) {
  Publication p;
  p.Write();
  EXPECT_EQ(p.Lines("COMET.ANS")[2], "\x1b[0;1;37m" + std::string(26, ' ') +
                                         "[Posted 02-14-2026 at 10:15]");
}

TEST(WriteBulletins, ABulletinFileIsLockedLikeTheScoreFile) {
  Publication p;
  p.t.block.shareMode = 1;
  p.t.files.lockRefusals = 1;
  p.Write();
  EXPECT_EQ(p.t.files.log,
            (std::vector<std::string>{
                "replace COMET.ASC", "lock refused COMET.ASC", "lock COMET.ASC",
                "commit COMET.ASC", "replace COMET.ANS", "lock COMET.ANS",
                "commit COMET.ANS"}));
  EXPECT_EQ(p.t.clock.pauses, std::vector<double>{3.0});
  EXPECT_EQ(p.t.block.expectedError, 0);
}

}  // namespace
}  // namespace mq
