#include "scorefile/load.h"

#include "calendar/period_dates.h"
#include "doorlib/text.h"
#include "scorefile/score_format.h"

namespace mq {
namespace {

// The number the digits of a text spell; -1 when it holds anything else.
long DigitsValue(std::string_view digits) {
  long value = 0;
  for (char c : digits) {
    unsigned digit = static_cast<unsigned char>(c) - unsigned{'0'};
    if (digit > 9) return -1;
    value = value * 10 + static_cast<long>(digit);
  }
  return value;
}

// Whether an entry was played in today's month: the four characters that
// end its line are today's year and the two that begin ten before its end
// (where its date stands) today's month, in digits. The line is looked at,
// not its date field, so a line too short to hold a date never was, and
// one whose date is no date (02-00-2026) still was.
bool PlayedThisMonth(const ScoreFile& file, Date today) {
  for (const EntryRecord& entry : file.entries) {
    std::string_view line = entry.Line();
    if (line.size() >= 10 && DigitsValue(RightChars(line, 4)) == today.Year() &&
        DigitsValue(line.substr(line.size() - 10, 2)) == today.Month()) {
      return true;
    }
  }
  return false;
}

}  // namespace

bool RollOverIfDue(ScoreFile& file, Date today) {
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

LoadedList LoadScoreFile(FileText text, const FileRef& source, Date today,
                         Where where) {
  LoadedList loaded{ParseScoreFile(std::move(text), source, where)};
  ScoreFile& file = loaded.file;
  ScoreFileHeader& header = file.header;

  if (RollOverIfDue(file, today)) loaded.change = PeriodChange::kRollover;

  if (header.resetDays != 0 &&
      today.DayNumber() >= header.period.nextResetDate.DayNumber()) {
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
