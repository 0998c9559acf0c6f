// The bulletins: the title rule and the row layout of WriteBulletins.
//
// Input: one byte of settings, then lines (LF or CR LF): the title line,
// priorLeaderRecord, then the entry records, one a list position; the
// bulletin shows every entry. Settings byte: bits 0-1 the extra column count
// (0 to 3), bit 2 asciiOnly, bits 3-4 the list type (0 to 3: 2 is the
// two-column row, 3 a ladder), bit 5 no ANSI bulletin path, bit 6 shareMode.
//
// Checked besides memory errors and undefined behaviour, on the plain
// bulletin (no colour codes to tell apart from the text): its line count,
// a title line as long as the stored one and differing from it at most in
// one '#', and every row exactly as wide as its layout, whatever it holds.
// The ANSI and "@X" bulletins have the same line count.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "bulletins/colours.h"
#include "bulletins/writer.h"
#include "doorlib/file_channel.h"
#include "doorlib/testing/test_door.h"
#include "fuzz_support.h"
#include "scorefile/entry_record.h"
#include "scorefile/score_file.h"

namespace {

using mq::fuzz::Expect;

constexpr const char* kAsciiName = "SCORES.ASC";
constexpr const char* kAnsiName = "SCORES.ANS";
constexpr size_t kFixedLines = 14;  // every line but the rows

void CheckTitle(const std::string& shown, const std::string& stored) {
  Expect(shown.size() == stored.size(),
         "the plain title line is as long as the stored one");
  size_t differences = 0;
  for (size_t i = 0; i < shown.size() && i < stored.size(); ++i) {
    if (shown[i] == stored[i]) continue;
    ++differences;
    Expect(shown[i] == '#', "the plain title differs only by its '#'");
  }
  Expect(differences <= 1, "the plain title differs in one place at most");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const uint8_t settings = data[0];
  std::vector<std::string> lines =
      mq::fuzz::InputLines(mq::fuzz::Bytes(data + 1, size - 1));
  if (lines.size() > INT16_MAX - 2) return 0;

  mq::testing::TestDoor t;
  t.door.LibraryInit({});
  mq::SharedBlock& block = t.block;
  block.extraFieldCount = static_cast<int16_t>(settings & 3);
  block.asciiOnly = static_cast<int16_t>((settings >> 2) & 1);
  block.listType = static_cast<int16_t>((settings >> 3) & 3);
  block.shareMode = static_cast<int16_t>((settings >> 6) & 1);
  block.kindWord = block.listType == 3 ? " challenge ladder" : " high score";
  block.units = "points";

  mq::ScoreFile score;
  score.asciiBulletinPath = kAsciiName;
  if ((settings & 0x20) == 0) score.ansiBulletinPath = kAnsiName;
  score.titleLine = lines[0];
  score.priorLeaderRecord = lines.size() > 1 ? lines[1] : "";
  score.columnLine = "No. Names                             Scores";
  score.ruleLine = "--------------------------------------------";
  score.closingLine = "";
  const size_t entries = lines.size() > 2 ? lines.size() - 2 : 0;
  score.entries.assign(entries + 2, std::string());
  for (size_t i = 0; i < entries; ++i) score.entries[i + 1] = lines[i + 2];
  mq::ScoreFileHeader& header = score.header;
  header = {99,           10,           0,           1, 1, 0, 0, 0, 0,
            "02-28-2026", "01-31-2026", "01-01-2026"};
  header.entryCount = static_cast<int16_t>(entries);
  header.bulletinLimit = static_cast<int16_t>(entries);

  mq::FileChannel channel(t.files);
  mq::SplitState split;
  mq::ColourSet colours;
  try {
    mq::WriteBulletins(t.door, channel, score, split, colours);
  } catch (const mq::Failure& failure) {
    mq::fuzz::UnexpectedFailure(failure, "writing bulletins to memory");
  }

  auto& files = t.files.files;
  Expect(files.count(kAsciiName) == 1, "the ASCII bulletin is written");
  std::vector<std::string> ascii = mq::fuzz::WrittenLines(files[kAsciiName]);
  Expect(ascii.size() == kFixedLines + entries,
         "a bulletin has 14 lines and one a position");
  const bool ansiWritten =
      block.asciiOnly == 0 && !score.ansiBulletinPath.empty();
  Expect(files.count(kAnsiName) == (ansiWritten ? 1u : 0u),
         "the ANSI bulletin is written exactly when it is asked for");
  if (ansiWritten) {
    Expect(mq::fuzz::WrittenLines(files[kAnsiName]).size() == ascii.size(),
           "both bulletins have the same lines");
  }
  if (block.asciiOnly != 0) return 0;

  CheckTitle(ascii[1], score.titleLine);
  const size_t extras = static_cast<size_t>(block.extraFieldCount);
  const size_t rowWidth = block.listType == 2 ? 79 : 62 + 5 * extras;
  for (size_t i = 0; i < entries; ++i) {
    Expect(ascii[12 + i].size() == rowWidth,
           "a row is as wide as its layout whatever it holds");
  }
  return 0;
}
