/*
 * Passes the program's output, input and waits on to the console and the clock. Shown text goes
 * through one filter for control characters on its way out, whether to the console or the local
 * screen. The object remembers the last colour and whether a line is open, so that a failure
 * report can start on a fresh line in that colour.
 */
#include "doorlib/door.h"

#include <cstdio>
#include <cstdlib>

#include "doorlib/text.h"

namespace mq {
namespace {

// The text as a line shows it (VisibleText), made in room only where it
// holds a control character.
std::string_view Displayable(std::string_view text, std::string& room) {
  // The result views either text or room, so both must outlive its use; callers keep room on their
  // own stack.
  if (!HasControlCharacters(text)) return text;
  room = VisibleText(text);
  return room;
}

}  // namespace

Door::Door(Console& console, Clock& clock) : console_(console), clock_(clock) {}

void Door::ShowText(std::string_view text, int colour) {
  // Set before the test for empty text, so even an empty piece changes the colour of a later
  // report line.
  lastColour_ = colour;
  if (text.empty()) return;
  std::string room;
  console_.Show(Displayable(text, room), colour);
  lineOpen_ = true;
}

void Door::ShowLine(std::string_view text, int colour) {
  ShowText(text, colour);
  ShowLine();
}

void Door::ShowLine() {
  console_.EndLine();
  lineOpen_ = false;
}

void Door::SkipLines(int count) {
  for (int i = 0; i < count; ++i) ShowLine();
}

void Door::ShowReportLine(std::string_view line, bool throughConsole) {
  if (!throughConsole) {
    ShowLocal(line);
    return;
  }
  if (lineOpen_) ShowLine();
  ShowLine(line, lastColour_);
}

void Door::ShowLocal(std::string_view line) {
  std::string room;
  console_.ShowLocal(Displayable(line, room));
}

std::string Door::ReadKeys(int n, Where where) {
  auto keys = console_.ReadKeys(n);
  // The code below dereferences keys, so it relies on Fail not returning.
  if (!keys) Fail(code::kInputPastEnd, where);
  UpperText(*keys);
  return std::move(*keys);
}

std::string Door::ReadLine(Where where) {
  auto line = console_.ReadLine();
  if (!line) Fail(code::kInputPastEnd, where);
  return std::move(*line);
}

bool Door::AnswersAreTyped() { return console_.AnswersAreTyped(); }

void Door::Pause(double seconds) {
  // Without this, text the console holds back would appear only after the wait.
  console_.Flush();
  clock_.Sleep(seconds);
}

LocalTime Door::Now() { return clock_.Now(); }

Date DateOf(const LocalTime& time) {
  return Date::Of(time.year, time.month, time.day);
}

std::string TimeText(const LocalTime& time) {
  // Just large enough: the remainders keep each number to three characters at most, as in "-99",
  // plus the colon and the NUL.
  char text[8];
  std::snprintf(text, sizeof text, "%02d:%02d", time.hour % 100,
                time.minute % 100);
  return text;
}

std::string Iso8601Text(const LocalTime& time) {
  char text[40];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", time.year,
                time.month, time.day, time.hour, time.minute, time.second);
  // Copied out first, because the offset below is written into the same buffer.
  std::string iso = text;
  if (time.utcOffsetMinutes) {
    int offset = *time.utcOffsetMinutes;
    // The sign is written apart from the numbers: -30 / 60 is 0, which would lose it, and -90 has
    // to come out as -01:30.
    std::snprintf(text, sizeof text, "%c%02d:%02d", offset < 0 ? '-' : '+',
                  std::abs(offset) / 60, std::abs(offset) % 60);
    iso += text;
  }
  return iso;
}

}  // namespace mq
