// The period dates of a score list, written into the header's last three
// fields.
//
// SetMonthDates, for lists that run in calendar months: priorPeriodStart and
// priorPeriodEnd are the first and last day of the previous month,
// nextResetDate the last day of the current month, and priorLeaderRecord
// becomes entry 1. A year divisible by 4 is a leap year; there is no
// century rule.
//
// SetResetDates, for lists reset every resetDays days: priorPeriodEnd is
// today, nextResetDate today plus resetDays, priorPeriodStart today minus
// resetDays, reckoned in the door library's day numbers. It leaves the date
// numbers and dayNumber of the block at today minus resetDays.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace mq {

class DoorLibrary;
struct ScoreFile;
struct SharedBlock;

void SetMonthDates(DoorLibrary& door, ScoreFile& score);

void SetResetDates(DoorLibrary& door, ScoreFile& score);

// dateMonth, dateDay and dateYear of the block from a mm-dd-yyyy text: the
// numbers read from its first two characters, its fourth and fifth, and its
// last four.
void SetDateNumbers(SharedBlock& block, std::string_view date);

// mm-dd-yyyy from the three numbers: the tens and units digits of month and
// day, and the last four characters of the year in the written number form.
std::string FormatDate(int16_t month, int16_t day, int16_t year);

}  // namespace mq
