// Loading the score file: its text parsed into the model (score_format.h),
// a due period change applied, the bulletin settled. Nothing reaches the
// disk here; a text that cannot be read faithfully fails as score_format.h
// says, naming the file it was read from.
// - A calendar-month list in whose month nobody has played yet rolls over
//   (RollOverIfDue).
// - An every-N-days list whose next reset date has come (today's day number
//   at or past its own; a stored text that spells no date is read by the
//   number rule, header.h) is reset: position 1 becomes the prior leader,
//   the list is emptied, the bulletin limit is 10, and a new period starts
//   today (calendar/period_dates.h).
// - A variable bulletin shows every entry once there are more than nine.
// - The bulletin paths are trimmed.
#pragma once

#include <cstddef>

#include "doorlib/date.h"
#include "doorlib/failure.h"
#include "doorlib/text_file.h"
#include "scorefile/score_file.h"

namespace mq {

enum class PeriodChange { kNone, kRollover, kReset };

struct LoadedList {
  ScoreFile file;
  PeriodChange change = PeriodChange::kNone;
  size_t resetCleared = 0;  // the entries a reset emptied out
};

// source is the file the text was read from, which a failure names.
LoadedList LoadScoreFile(FileText text, const FileRef& source, Date today,
                         Where where = Where::Here());

// The calendar-month rollover, once a month: a list without a reset
// interval, in whose month nobody on it has played yet, takes the month's
// period dates, and position 1 becomes the prior leader. An entry was played
// this month when its line ends in today's year and the two characters ten
// before its end are today's month, in digits; a line shorter than ten
// characters never was. A list whose three dates already are this month's
// has rolled over already and does not again (a stored text that spells no
// date never is). True when the list rolled over.
bool RollOverIfDue(ScoreFile& file, Date today);

// Rule of the variable bulletin: with fixedBulletin 0 and more than nine
// entries, the bulletin shows them all.
void SettleBulletinLimit(ScoreFile& file);

}  // namespace mq
