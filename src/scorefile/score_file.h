// The score file in memory: the data file a door game shares with this
// program. On disk it is 8-bit text with CR LF line ends:
//   line 1               the header, twelve comma-separated fields
//   lines 2 to 7         asciiBulletinPath, ansiBulletinPath,
//                        priorLeaderRecord, titleLine, columnLine, ruleLine
//   next entryCount      one entry record each, list positions 1, 2, ...
//   last                 closingLine
// Entry lines are moved as whole texts and never rebuilt from their fields.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace mq {

struct ScoreFileHeader {
  int16_t fileLimit = 0;      // most entries the door keeps
  int16_t bulletinLimit = 0;  // list positions a bulletin shows
  int16_t entryCount = 0;     // entry lines after line 7
  int16_t fixedBulletin = 0;  // 1: bulletinLimit positions; 0: follows count
  int16_t uniqueNames = 0;    // 1: each name stands in the list once
  // Fields 6 to 8 are written from the run's shared values, never taken
  // from the file.
  int16_t doorFlag = 0;
  int16_t extraFieldCount = 0;
  int16_t asciiOnly = 0;
  int16_t resetDays = 0;         // 0: calendar months; else reset every N days
  std::string nextResetDate;     // mm-dd-yyyy
  std::string priorPeriodEnd;    // mm-dd-yyyy
  std::string priorPeriodStart;  // mm-dd-yyyy
};

struct ScoreFile {
  ScoreFileHeader header;
  std::string asciiBulletinPath;
  std::string ansiBulletinPath;
  std::string priorLeaderRecord;
  std::string titleLine;
  std::string columnLine;
  std::string ruleLine;
  // Positions count from 1; position 0 is never filled. A run starts with
  // positions 0 to 2, all empty; the load gives the list its working size.
  std::vector<std::string> entries = std::vector<std::string>(3);
  std::string closingLine;
};

}  // namespace mq
