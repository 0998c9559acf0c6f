// The definition file reader, and the headings and new score file a create
// run builds from what it read.
//
// The input is the definition file's bytes (MQ38UTIL). A Failure is a
// refused file and a normal end. Checked besides memory errors and undefined
// behaviour:
// - a refused file stays as it was;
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
#include "doorlib/testing/memory_file_system.h"
#include "doorlib/text_file.h"
#include "fuzz_support.h"
#include "scorefile/definition.h"
#include "scorefile/load.h"
#include "scorefile/score_format.h"

namespace {

using mq::fuzz::Expect;

constexpr const char* kDefinitionName = "MQ38UTIL";
constexpr mq::Date kToday = mq::Date::Of(2026, 2, 14);

void CheckHeadings(const mq::ListSettings& settings,
                   const mq::BulletinHeadings& headings) {
  const size_t extras = static_cast<size_t>(settings.extraFieldCount);
  Expect(headings.titleLine.size() == 79, "the title line is 79 characters");
  Expect(headings.columnLine.size() == 62 + 5 * extras,
         "the column line is 62 + 5 per column characters");
  Expect(headings.ruleLine.size() == 62 + 5 * extras,
         "the rule line is as wide as the column line");
  Expect(headings.closingLine.empty() ||
             headings.closingLine == std::string(79, '='),
         "the closing line is empty or 79 '='");
}

void CreateAndLoad(const mq::Definition& definition,
                   const mq::ListSettings& settings,
                   const mq::BulletinHeadings& headings) {
  mq::ScoreFile file;
  file.header.fileLimit = 10;
  file.header.bulletinLimit = 10;
  file.header.fixedBulletin = 1;
  file.header.uniqueNames = 1;
  file.header.period = mq::MonthDates(kToday);
  file.priorLeaderRecord = definition.blankRecord;
  file.titleLine = headings.titleLine;
  file.columnLine = headings.columnLine;
  file.ruleLine = headings.ruleLine;
  file.closingLine = headings.closingLine;
  mq::testing::MemoryFileSystem files;
  mq::LoadedList loaded;
  try {
    auto replacement = files.Replace(
        "SCORES.SCR", mq::IfMadeMeanwhile::kGiveWay, mq::Where::Here());
    mq::LineWriter out(*replacement);
    mq::WriteScoreFile(out, file, settings);
    out.Flush();
    replacement->Commit();
    loaded = mq::LoadScoreFile(mq::FileText(files.files["SCORES.SCR"]),
                               {"SCORES.SCR", "SCORES.SCR"}, kToday);
  } catch (const mq::Failure& failure) {
    mq::fuzz::UnexpectedFailure(failure, "writing and loading a new file");
  }
  Expect(loaded.file.titleLine == file.titleLine &&
             loaded.file.columnLine == file.columnLine &&
             loaded.file.ruleLine == file.ruleLine &&
             loaded.file.closingLine == file.closingLine &&
             loaded.file.priorLeaderRecord == file.priorLeaderRecord,
         "a new score file gives its headings back");
  Expect(loaded.file.entries.empty(), "a new score file has no entries");
  Expect(loaded.change == mq::PeriodChange::kNone,
         "a new score file does not roll over in its own month");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  mq::testing::MemoryFileSystem files;
  const std::string bytes(mq::fuzz::Bytes(data, size));
  files.files[kDefinitionName] = bytes;

  mq::Definition definition;
  try {
    definition = mq::ReadDefinition(files, kDefinitionName, kToday);
  } catch (const mq::Failure&) {
    Expect(files.files[kDefinitionName] == bytes,
           "a refused definition file stays as it was");
    return 0;
  }
  Expect(definition.extraFieldCount >= 0 && definition.extraFieldCount <= 3,
         "the column count is 0 to 3");
  Expect(definition.blankRecord ==
             "0,No Name" + definition.recordTail + "02-14-2026",
         "the blank record is \"0,No Name\", the tail and today's date");
  Expect(definition.units.find_first_of(",\n") == std::string::npos,
         "the unit word ends at its first comma or line end");

  mq::ListSettings settings;
  settings.listType = mq::ListTypeOf(definition.listType);
  settings.extraFieldCount = definition.extraFieldCount;
  settings.columns = definition.columns;
  // A short and a long bulletin number (the long one leaves the numbered
  // title for the centred one sooner).
  for (const char* number : {" 7", "-32768"}) {
    mq::BulletinHeadings headings =
        mq::BuildBulletinHeadings(definition.displayName, settings, number);
    CheckHeadings(settings, headings);
    CreateAndLoad(definition, settings, headings);
  }
  return 0;
}
