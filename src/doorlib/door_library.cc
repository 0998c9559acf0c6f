/*
 * Carries out the door operations on the shared block: inputs such as pendingText, pauseSeconds
 * and the date fields are read from it, and results such as inputText, dayNumber and timeText are
 * written back. Callers therefore fill the fields before the call and read them after it. Besides
 * the block, the library keeps only lineOpen_, which tells EndOpenLine whether shown text still
 * waits for its line end.
 */
#include "doorlib/door_library.h"

#include <cmath>
#include <cstdio>

#include "doorlib/day_number.h"
#include "doorlib/failure.h"
#include "doorlib/numbers.h"
#include "doorlib/text.h"

namespace mq {

DoorLibrary::DoorLibrary(SharedBlock& block, Console& console, Clock& clock,
                         FileSystem& files)
    : block_(block), console_(console), clock_(clock), files_(files) {}

void DoorLibrary::LibraryInit(const Environment& environment) {
  // Runs first, so the values assigned below stand whatever the settings put in those fields.
  ApplySettings(environment, block_);
  LocalTime now = clock_.Now();
  block_.todayDayNumber =
      static_cast<double>(DayNumberOf(now.year, now.month, now.day));
  UpdateTimeText();
  block_.escapeText = "\x1b";
  block_.doorSplitMode = 0;
}

void DoorLibrary::FileExists(const std::string& nameWithNul, int16_t& flag,
                             SourceLine where) {
  // Without a NUL, find gives npos and substr keeps the whole text.
  std::string name = nameWithNul.substr(0, nameWithNul.find('\0'));
  try {
    flag = files_.Exists(name) ? -1 : 0;
  } catch (Failure& failure) {
    failure.line = where;
    throw;
  }
}

void DoorLibrary::ShowLine() {
  ShowText();
  console_.EndLine();
  lineOpen_ = false;
}

void DoorLibrary::ShowText() {
  if (!block_.pendingText.empty()) {
    console_.Show(block_.pendingText, block_.textColour);
    lineOpen_ = true;
  }
  // Cleared after showing, so the same text cannot appear again with the next ShowLine or
  // ShowText.
  block_.pendingText.clear();
}

void DoorLibrary::ShowNote() { ShowText(); }

void DoorLibrary::ReadKeys(int16_t n, SourceLine where) {
  auto keys = console_.ReadKeys(n);
  // Fails before inputText is assigned, so the previous answer stays in the block at the end of
  // input.
  if (!keys) Fail(code::kInputPastEnd, where);
  UpperText(*keys);
  block_.inputText = std::move(*keys);
}

void DoorLibrary::ReadLine(SourceLine where) {
  auto line = console_.ReadLine();
  if (!line) Fail(code::kInputPastEnd, where);
  block_.inputText = std::move(*line);
}

void DoorLibrary::DateToDayNumber() {
  block_.dayNumber = static_cast<double>(
      DayNumberOf(block_.dateYear, block_.dateMonth, block_.dateDay));
}

void DoorLibrary::DayNumberToDate(SourceLine where) {
  double day = RoundHalf(block_.dayNumber);
  // Far enough out that the year no longer fits 16 bits either way.
  if (!(std::fabs(day) < 1e7)) Fail(code::kOverflow, where);
  CivilDate date = DateOfDayNumber(static_cast<long>(day));
  block_.dateYear = ToWhole16(static_cast<double>(date.year), where);
  block_.dateMonth = static_cast<int16_t>(date.month);
  block_.dateDay = static_cast<int16_t>(date.day);
}

void DoorLibrary::Pause() { clock_.Sleep(block_.pauseSeconds); }

void DoorLibrary::UpdateTimeText() {
  LocalTime now = clock_.Now();
  char text[8];
  std::snprintf(text, sizeof text, "%02d:%02d", now.hour % 100,
                now.minute % 100);
  block_.timeText = text;
}

void DoorLibrary::BeginScreen() {}

void DoorLibrary::SkipLines(int16_t count) {
  // Ends lines directly and not through ShowLine, so pendingText is neither shown nor cleared.
  for (int16_t i = 0; i < count; ++i) console_.EndLine();
  // A count of zero or less ends no line, so an open line must stay marked as open.
  if (count > 0) lineOpen_ = false;
}

void DoorLibrary::EndScreen() {}

void DoorLibrary::ShowLocal(const std::string& line) {
  console_.ShowLocal(line);
}

// Leaves pendingText alone. A second call in a row does nothing, since the first one clears
// lineOpen_.
void DoorLibrary::EndOpenLine() {
  if (lineOpen_) console_.EndLine();
  lineOpen_ = false;
}

// Status 0 is never returned: code 53 gives 53, while 0, -1 and 300 each give 255.
int DoorLibrary::FatalExit() {
  int failureCode = block_.expectedError;
  return failureCode >= 1 && failureCode <= 255 ? failureCode : 255;
}

std::string DoorLibrary::SystemDate() {
  LocalTime now = clock_.Now();
  char text[16];
  std::snprintf(text, sizeof text, "%02d-%02d-%04d", now.month % 100,
                now.day % 100, now.year % 10000);
  return text;
}

}  // namespace mq
