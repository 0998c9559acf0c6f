// The period dates of a score list (scorefile/header.h), from today's date.
//
// MonthDates, for lists that run in calendar months: priorPeriodStart and
// priorPeriodEnd are the first and last day of the previous month,
// nextResetDate the last day of the current month. A year divisible by 4 is
// a leap year; there is no century rule.
//
// ResetDates, for lists reset every resetDays days, a new period starting
// today: priorPeriodEnd is today, nextResetDate today plus resetDays,
// priorPeriodStart today minus resetDays (a negative interval counts
// backwards).
#pragma once

#include <cstdint>

#include "doorlib/date.h"
#include "scorefile/header.h"

namespace mq {

PeriodDates MonthDates(Date today);

PeriodDates ResetDates(Date today, int16_t resetDays);

}  // namespace mq
