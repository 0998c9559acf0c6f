#include "scorefile/load.h"

#include <algorithm>
#include <vector>

#include "calendar/period_dates.h"
#include "doorlib/door_library.h"
#include "doorlib/file_channel.h"
#include "doorlib/numbers.h"
#include "doorlib/text.h"
#include "scorefile/score_file.h"

namespace mq {
namespace {

// The twelve header fields, each as a field read takes it: leading blanks
// skipped, up to the next comma.
std::vector<std::string> HeaderFields(const std::string& line) {
  std::vector<std::string> fields;
  size_t start = 0;
  for (;;) {
    size_t comma = line.find(',', start);
    std::string field = line.substr(start, comma - start);
    field.erase(0, field.find_first_not_of(' '));
    fields.push_back(std::move(field));
    if (comma == std::string::npos) return fields;
    start = comma + 1;
  }
}

// The year and month of a date at the end of a line: yyyymm.
std::string MonthKeyOfLine(std::string_view line) {
  long length = static_cast<long>(line.size());
  if (length < 10) return "";
  return std::string(RightChars(line, 4)) +
         std::string(TakeChars(line, length - 9, 2));
}

}  // namespace

LoadOutcome LoadScoreFile(DoorLibrary& door, FileChannel& channel,
                          ScoreFile& score, const std::string& blankRecord,
                          int16_t& existsFlag,
                          std::optional<int16_t> keptCount) {
  SharedBlock& block = door.block();
  door.FileExists(block.scoreFileName + '\0', existsFlag);
  if (existsFlag == 0) return LoadOutcome::kMissing;

  channel.OpenForRead(block.scoreFileName);
  std::vector<std::string> fields = HeaderFields(channel.ReadLine());
  if (fields.size() != 12) Fail(code::kBadRecordNumber);
  for (std::string* line : {&score.asciiBulletinPath, &score.ansiBulletinPath,
                            &score.priorLeaderRecord, &score.titleLine,
                            &score.columnLine, &score.ruleLine}) {
    *line = channel.ReadLine();
  }

  ScoreFileHeader& header = score.header;
  header.fileLimit = ReadWhole16(fields[0]);
  header.bulletinLimit = ReadWhole16(fields[1]);
  header.entryCount = ReadWhole16(fields[2]);
  if (keptCount) {
    header.entryCount = *keptCount;
  } else if (header.entryCount < 0) {
    header.entryCount = 0;
  }
  header.resetDays = ReadWhole16(fields[8]);
  header.fixedBulletin = ReadWhole16(fields[3]);
  header.uniqueNames = ReadWhole16(fields[4]);
  header.nextResetDate = fields[9];
  header.priorPeriodEnd = fields[10];
  header.priorPeriodStart = fields[11];

  // Long enough for the entries and the bulletin, and for the ten positions
  // a reset fills.
  long last =
      std::max<long>({header.entryCount + 1L, header.bulletinLimit, 10});
  score.entries.assign(static_cast<size_t>(last + 2), std::string());

  std::string today = door.SystemDate();
  std::string monthKey =
      std::string(RightChars(today, 4)) + std::string(LeftChars(today, 2));
  bool rolloverDue = header.resetDays == 0;
  for (long i = 1; i <= header.entryCount; ++i) {
    std::string& entry = score.entries[static_cast<size_t>(i)];
    entry = channel.ReadLine();
    if (rolloverDue && MonthKeyOfLine(entry) == monthKey) rolloverDue = false;
  }
  score.closingLine = channel.ReadLine();
  channel.Close();

  if (rolloverDue) SetMonthDates(door, score);

  if (header.resetDays != 0) {
    SetDateNumbers(block, header.nextResetDate);
    door.DateToDayNumber();
    if (block.todayDayNumber >= block.dayNumber) {
      score.priorLeaderRecord = score.entries[1];
      std::fill(score.entries.begin() + 1, score.entries.begin() + 11,
                blankRecord);
      header.entryCount = 0;
      header.bulletinLimit = 10;
      SetResetDates(door, score);
    }
  }

  if (header.fixedBulletin == 0 && header.entryCount > 9) {
    header.bulletinLimit = header.entryCount;
  }
  for (long i = header.entryCount + 1; i <= header.bulletinLimit; ++i) {
    score.entries[static_cast<size_t>(i)] = blankRecord;
  }
  TrimText(score.asciiBulletinPath);
  TrimText(score.ansiBulletinPath);
  return LoadOutcome::kLoaded;
}

}  // namespace mq
