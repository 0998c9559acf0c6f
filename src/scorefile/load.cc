#include "scorefile/load.h"

#include "calendar/period_dates.h"
#include "doorlib/text.h"
#include "scorefile/score_format.h"

namespace mq {
namespace {

// The year and month of the date at the end of a line: yyyymm; empty for a
// line too short to hold a date.
std::string MonthKeyOfLine(std::string_view line) {
  long length = static_cast<long>(line.size());
  if (length < 10) return "";
  return std::string(RightChars(line, 4)) +
         std::string(TakeChars(line, length - 9, 2));
}

bool PlayedThisMonth(const ScoreFile& file, std::string_view today) {
  std::string monthKey =
      std::string(RightChars(today, 4)) + std::string(LeftChars(today, 2));
  for (const EntryRecord& entry : file.entries) {
    if (MonthKeyOfLine(entry.Line()) == monthKey) return true;
  }
  return false;
}

PeriodDates DatesOf(const ScoreFileHeader& header) {
  return {header.nextResetDate, header.priorPeriodEnd, header.priorPeriodStart};
}

void SetDates(ScoreFileHeader& header, PeriodDates dates) {
  header.nextResetDate = std::move(dates.nextResetDate);
  header.priorPeriodEnd = std::move(dates.priorPeriodEnd);
  header.priorPeriodStart = std::move(dates.priorPeriodStart);
}

}  // namespace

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

  if (header.resetDays == 0 && !PlayedThisMonth(file, today)) {
    PeriodDates dates = MonthDates(today);
    if (DatesOf(header) != dates) {
      SetDates(header, std::move(dates));
      file.priorLeaderRecord = file.At(1).Line();
      loaded.change = PeriodChange::kRollover;
    }
  }

  if (header.resetDays != 0 &&
      DayNumberOfDate(today) >= DayNumberOfDate(header.nextResetDate)) {
    file.priorLeaderRecord = file.At(1).Line();
    file.entries.clear();
    header.bulletinLimit = 10;
    SetDates(header, ResetDates(today, header.resetDays));
    loaded.change = PeriodChange::kReset;
  }

  SettleBulletinLimit(file);
  TrimText(file.asciiBulletinPath);
  TrimText(file.ansiBulletinPath);
  return loaded;
}

}  // namespace mq
