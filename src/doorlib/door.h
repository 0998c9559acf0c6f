// The door library's console and clock operations as the program calls
// them: each takes its inputs as arguments and returns its result. Only the
// console and the clock stand behind them.
#pragma once

#include <string>
#include <string_view>

#include "doorlib/clock.h"
#include "doorlib/console.h"
#include "doorlib/date.h"
#include "doorlib/failure.h"

namespace mq {

class Door {
 public:
  Door(Console& console, Clock& clock);

  // Text in a colour of the PC palette (0 to 15). ShowLine ends the line,
  // ShowText leaves it open for an answer. Empty text shows nothing, so
  // ShowLine() alone ends an open line, or gives an empty one. Every line
  // shown, local ones too, has its control characters shown as VisibleText
  // shows them: text from the list, a name or a file's path, sends the
  // terminal no command (an escape sequence in a player's name would clear
  // the sysop's screen), and a line stays one line.
  void ShowLine(std::string_view text, int colour);
  void ShowLine();
  void ShowText(std::string_view text, int colour);
  void SkipLines(int count);

  // A line of a failure report: through the console, on a line of its own
  // and in the colour shown last, or straight to the local screen.
  void ShowReportLine(std::string_view line, bool throughConsole);
  // One line on the local screen (standard error), outside the console.
  void ShowLocal(std::string_view line);

  // At most n keys, letters upper-cased; ENTER alone gives the empty text.
  // ReadLine keeps the case. The end of input is "Input past end of file.".
  std::string ReadKeys(int n, Where where = Where::Here());
  std::string ReadLine(Where where = Where::Here());
  // True when answers are typed at a terminal, false when piped in.
  bool AnswersAreTyped();

  void Pause(double seconds);
  LocalTime Now();

 private:
  Console& console_;
  Clock& clock_;
  int lastColour_ = 7;
  bool lineOpen_ = false;
};

// The date of a local time, as the clock gives it (month 1 to 12, day 1 to
// 31), and the time of day as HH:MM (24-hour clock).
Date DateOf(const LocalTime& time);
std::string TimeText(const LocalTime& time);
// The time in ISO 8601's extended form, with the offset from UTC where the
// time has one: 2026-02-14T10:15:00+01:00, or 2026-02-14T10:15:00.
std::string Iso8601Text(const LocalTime& time);

}  // namespace mq
