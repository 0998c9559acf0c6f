// The definition file reader, and the headings and new score file a create
// run builds from what it read.
//
// The input is the definition file's bytes (MQ38UTIL). A Failure is a
// refused file and a normal end. Checked besides memory errors and undefined
// behaviour:
// - a refused file ("Bad file mode or file not open.") stays in place, one
//   that was read is deleted;
// - the column count is 0 to 3 and the blank record has its fixed form;
// - the title line is 79 characters in both layouts, and the column and rule
//   lines have their widths;
// - the new score file written with those headings loads again and gives
//   them back.
#include <cstddef>
#include <cstdint>
#include <string>

#include "bulletins/headings.h"
#include "calendar/period_dates.h"
#include "doorlib/file_channel.h"
#include "doorlib/testing/test_door.h"
#include "fuzz_support.h"
#include "scorefile/definition.h"
#include "scorefile/load.h"
#include "scorefile/save.h"
#include "scorefile/score_file.h"

namespace {

using mq::fuzz::Expect;

constexpr const char* kDefinitionName = "MQ38UTIL";
constexpr const char* kScoreFileName = "SCORES.SCR";

void CheckHeadings(const mq::SharedBlock& block, const mq::ScoreFile& score) {
  const size_t extras = static_cast<size_t>(block.extraFieldCount);
  Expect(score.titleLine.size() == 79, "the title line is 79 characters");
  Expect(score.columnLine.size() == 62 + 5 * extras,
         "the column line is 62 + 5 per column characters");
  Expect(score.ruleLine.size() == 62 + 5 * extras,
         "the rule line is as wide as the column line");
  Expect(score.closingLine.empty() || score.closingLine == std::string(79, '='),
         "the closing line is empty or 79 '='");
}

// Writes the new file as a create run does after its dialogue (the answers
// ENTER gives: fixed, 10 and 10 names, unique names, monthly, no bulletins)
// and loads it back.
void CreateAndLoad(mq::testing::TestDoor& t, const mq::Templates& templates,
                   const mq::ScoreFile& headings) {
  mq::FileChannel channel(t.files);
  mq::ScoreFile score = headings;
  score.header.fileLimit = 10;
  score.header.bulletinLimit = 10;
  score.header.fixedBulletin = 1;
  score.header.uniqueNames = 1;
  score.entries.at(1) = templates.blankRecord;
  mq::ScoreFile loaded;
  try {
    mq::SetMonthDates(t.door, score);
    t.block.scoreFileName = kScoreFileName;
    mq::CreateScoreFile(t.door, channel, score, templates.blankRecord);
    int16_t existsFlag = 0;
    Expect(mq::LoadScoreFile(t.door, channel, loaded, templates.blankRecord,
                             existsFlag) == mq::LoadOutcome::kLoaded,
           "a new score file is there");
  } catch (const mq::Failure& failure) {
    mq::fuzz::UnexpectedFailure(failure, "writing and loading a new file");
  }
  Expect(loaded.titleLine == score.titleLine &&
             loaded.columnLine == score.columnLine &&
             loaded.ruleLine == score.ruleLine &&
             loaded.closingLine == score.closingLine,
         "a new score file gives its headings back");
  Expect(loaded.header.entryCount == 0, "a new score file has no entries");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  mq::testing::TestDoor t;
  t.door.LibraryInit({});
  t.block.definitionFileName = kDefinitionName;
  const std::string bytes(mq::fuzz::Bytes(data, size));
  t.files.files[kDefinitionName] = bytes;

  mq::FileChannel channel(t.files);
  mq::Templates templates;
  try {
    mq::ReadDefinition(t.door, channel, templates);
  } catch (const mq::Failure& failure) {
    if (failure.code == mq::code::kBadFileMode) {
      Expect(t.files.files.count(kDefinitionName) == 1 &&
                 t.files.files[kDefinitionName] == bytes,
             "a refused definition file stays as it was");
    }
    return 0;
  }
  Expect(t.files.files.count(kDefinitionName) == 0,
         "a definition file that was read is deleted");
  Expect(t.block.extraFieldCount >= 0 && t.block.extraFieldCount <= 3,
         "the column count is 0 to 3");
  Expect(templates.blankRecord ==
             "0,No Name" + templates.recordTail + t.door.SystemDate(),
         "the blank record is \"0,No Name\", the tail and today's date");
  Expect(t.block.units.find_first_of(",\n") == std::string::npos,
         "the unit word ends at its first comma or line end");

  // What the create run does next, with a short and a long bulletin number
  // (the long one leaves the numbered title for the centred one sooner).
  t.block.kindWord =
      t.block.listType == 3 ? " challenge ladder" : " high score";
  if (t.block.units.empty()) t.block.units = "points";
  for (const char* number : {" 7", "-32768"}) {
    mq::ScoreFile score;
    mq::BuildBulletinHeadings(t.block, templates, number, score);
    CheckHeadings(t.block, score);
    CreateAndLoad(t, templates, score);
  }
  return 0;
}
