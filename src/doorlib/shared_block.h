// The block of values the program and the door library both see. One run
// owns one SharedBlock and hands it by reference to the operations that read
// or write its values; nothing else holds run state.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace mq {

struct SharedBlock {
  // Identity and start settings, set by the program before LibraryInit.
  std::string programTitle;
  std::string programVersion;
  std::string programShortName;
  std::string authorCredit;
  int16_t startSettingA = 0;
  int16_t startSettingB = 0;
  int16_t startSettingC = 0;

  // Supplied by the library (LibraryInit); the program never sets them.
  std::string definitionFileName;
  std::string doorName;
  int16_t shareMode = 0;  // 1: lock files while writing them
  int16_t asciiOnly = 0;  // 1: one bulletin, with "@X" codes
  int16_t doorFlag = 0;
  double todayDayNumber = 0;
  std::string timeText;
  int16_t consoleActive = 1;  // 1: failure reports through ShowLine
  int16_t doorSplitMode = 0;  // -1 would select the door-side split set
  std::string escapeText;

  // Console: a line is shown by putting it in pendingText with its colour in
  // textColour and calling ShowLine or ShowText, which empty pendingText.
  std::string pendingText;
  int16_t textColour = 7;
  int16_t displayFlag = 0;
  int16_t displayCode = 0;
  int16_t displaySwitch = 0;
  std::string inputText;
  double pauseSeconds = 0;

  // The error handler's expectation (see error_handler.h).
  int16_t expectedError = 0;
  int16_t retryCount = 0;

  // Date conversion, both ways (DateToDayNumber, DayNumberToDate).
  int16_t dateMonth = 0;
  int16_t dateDay = 0;
  int16_t dateYear = 0;
  double dayNumber = 0;

  // List-level values: set from the definition file on a create run, and
  // otherwise what the library holds. Columns are numbered 1 to 3; slot 0
  // is unused.
  int16_t listType = 0;
  std::string kindWord;
  std::string units;
  int16_t extraFieldCount = 0;
  std::array<std::string, 4> extraFieldName;
  std::array<int16_t, 4> extraFieldNumeric{};

  // The command being carried out.
  std::string commandLine;
  int16_t createRequested = 0;  // -1 once "/CREATE" is seen
  std::string scoreFileName;
  int16_t purgeDays = 0;

  // Split variables kept in the shared block: the door-side set and part of
  // the utility-side set (see scorefile/entry_record.h).
  double doorSplitScore = 0;
  std::string doorSplitName;
  std::string doorSplitExtra1;
  std::string doorSplitExtra2;
  std::string doorSplitExtra3;
  int16_t doorSplitNumber = 0;
  std::string doorSplitFile;
  std::string doorSplitDate;
  std::string splitExtra1;
  std::string splitExtra2;
  std::string splitExtra3;
  int16_t splitNumber = 0;
  std::string splitFile;
  std::string splitDate;
};

}  // namespace mq
