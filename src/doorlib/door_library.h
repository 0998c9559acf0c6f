// The door library: the operations the program calls by name, working on the
// shared block. The machine behind them (console, clock, files) is given at
// construction, so the same library runs on the real machine and on fakes.
#pragma once

#include <cstdint>
#include <string>

#include "doorlib/clock.h"
#include "doorlib/console.h"
#include "doorlib/failure.h"
#include "doorlib/file_system.h"
#include "doorlib/settings.h"
#include "doorlib/shared_block.h"

namespace mq {

class DoorLibrary {
 public:
  DoorLibrary(SharedBlock& block, Console& console, Clock& clock,
              FileSystem& files);

  SharedBlock& block() { return block_; }
  FileSystem& files() { return files_; }

  // Sets the supplied values (settings.h), today's day number, the time
  // text, escapeText (the ESC character) and doorSplitMode (0). Throws
  // SettingRefused for a setting out of its range.
  void LibraryInit(const Environment& environment);

  // -1 in flag when the file named by the text up to its first NUL exists.
  void FileExists(const std::string& nameWithNul, int16_t& flag,
                  SourceLine where = __builtin_LINE());

  // pendingText in textColour; ShowLine ends the line, ShowText leaves it
  // open. Both empty pendingText.
  void ShowLine();
  void ShowText();
  // pendingText stands on the line the next ShowLine ends.
  void ShowNote();

  // At most n keys into inputText, letters upper-cased; ReadLine keeps the
  // case. End of input is "Input past end of file.".
  void ReadKeys(int16_t n, SourceLine where = __builtin_LINE());
  void ReadLine(SourceLine where = __builtin_LINE());

  // dayNumber from dateMonth, dateDay, dateYear, and back.
  void DateToDayNumber();
  void DayNumberToDate(SourceLine where = __builtin_LINE());

  // Waits pauseSeconds.
  void Pause();
  // timeText becomes the time of day as HH:MM (24-hour clock), e.g. 14:05.
  void UpdateTimeText();

  void BeginScreen();
  void SkipLines(int16_t count);
  void EndScreen();

  // Writes a line straight to the local screen, not through the console.
  void ShowLocal(const std::string& line);

  // Ends a console line that ShowText left open, so that what follows (a
  // failure report) starts on a line of its own.
  void EndOpenLine();

  // The end of a failed run: the exit status for the code in expectedError
  // (the code itself, 255 for a code outside 1 to 255).
  int FatalExit();

  // The system date as mm-dd-yyyy.
  std::string SystemDate();

 private:
  SharedBlock& block_;
  Console& console_;
  Clock& clock_;
  FileSystem& files_;
  bool lineOpen_ = false;
};

}  // namespace mq
