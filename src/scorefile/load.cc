#include "scorefile/load.h"

#include "calendar/period_dates.h"
#include "doorlib/text.h"
#include "scorefile/score_format.h"

namespace mq {
namespace {

// Whether an entry was played in today's month: the year in the last four
// characters of its line and the month in the two that begin ten before
// its end (where its date stands) are today's. A line too short to hold a
// date never was.
bool PlayedThisMonth(const ScoreFile& file, std::string_view today) {
  std::string_view year = RightChars(today, 4);
  std::string_view month = LeftChars(today, 2);
  for (const EntryRecord& entry : file.entries) {
    std::string_view line = entry.Line();
    long length = static_cast<long>(line.size());
    if (length >= 10 && RightChars(line, 4) == year &&
        TakeChars(line, length - 9, 2) == month) {
      return true;
    }
  }
  return false;
}

}  // namespace

bool RollOverIfDue(ScoreFile& file, std::string_view today) {
  ScoreFileHeader& header = file.header;
  if (header.resetDays != 0 || PlayedThisMonth(file, today)) return false;
  PeriodDates dates = MonthDates(today);
  if (header.period == dates) return false;
  header.period = std::move(dates);
  file.priorLeaderRecord = file.At(1).Line();
  return true;
}

void SettleBulletinLimit(ScoreFile& file) {
  if (file.header.fixedBulletin == 0 && file.entries.size() > 9) {
    file.header.bulletinLimit = static_cast<int16_t>(file.entries.size());
  }
}

LoadedList LoadScoreFile(std::shared_ptr<const std::string> text,
                         std::string_view today, Where where) {
  LoadedList loaded{ParseScoreFile(std::move(text), where)};
  ScoreFile& file = loaded.file;
  ScoreFileHeader& header = file.header;

  if (RollOverIfDue(file, today)) loaded.change = PeriodChange::kRollover;

  if (header.resetDays != 0 &&
      DayNumberOfDate(today) >= DayNumberOfDate(header.period.nextResetDate)) {
    file.priorLeaderRecord = file.At(1).Line();
    loaded.resetCleared = file.entries.size();
    file.entries.clear();
    header.bulletinLimit = 10;
    header.period = ResetDates(today, header.resetDays);
    loaded.change = PeriodChange::kReset;
  }

  SettleBulletinLimit(file);
  TrimText(file.asciiBulletinPath);
  TrimText(file.ansiBulletinPath);
  return loaded;
}

}  // namespace mq
