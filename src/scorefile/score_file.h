// The score file in memory: the data file a door game shares with this
// program. On disk it is 8-bit text with CR LF line ends:
//   line 1          the header, twelve comma-separated fields (header.h)
//   lines 2 to 7    asciiBulletinPath, ansiBulletinPath, priorLeaderRecord,
//                   titleLine, columnLine, ruleLine
//   next            one entry record a line, list positions 1, 2, ...; the
//                   header's third field counts them
//   last            closingLine
// Entry lines are moved as whole texts and never rebuilt from their fields.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "doorlib/text_file.h"
#include "scorefile/entry_record.h"
#include "scorefile/header.h"

namespace mq {

struct ScoreFile {
  ScoreFileHeader header;
  std::string asciiBulletinPath;
  std::string ansiBulletinPath;
  std::string priorLeaderRecord;
  std::string titleLine;
  std::string columnLine;
  std::string ruleLine;
  // The entries, list positions 1 to entries.size(); the header's count is
  // their number. The positions after them hold the empty text.
  std::vector<EntryRecord> entries;
  std::string closingLine;
  // The text the entries are views of.
  FileText text;

  // The record at a list position (from 1): past the last entry, the empty
  // text.
  const EntryRecord& At(long position) const {
    static constexpr EntryRecord kEmpty;
    if (position < 1 || static_cast<size_t>(position) > entries.size()) {
      return kEmpty;
    }
    return entries[static_cast<size_t>(position - 1)];
  }
  // Entries copied from lines; for a list built in memory.
  void SetEntries(const std::vector<std::string>& lines);
};

}  // namespace mq
