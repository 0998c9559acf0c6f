// The definition file a door game writes for the create action, and the
// blank entry built from it.
//
// One value a line: the door's display name; the list type (3: challenge
// ladder); the number of extra score columns; for each column its name and
// a line holding 1 when it holds numbers; last the unit word of the scores
// (up to its first comma, leading blanks skipped). A column count outside 0
// to 3 is taken as the nearest of 0 and 3. A file that holds a NUL byte or
// more than 64 KiB is not a definition file (a program that happens to
// carry the name): it is refused with "Bad file mode or file not open.".
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "doorlib/date.h"
#include "doorlib/failure.h"
#include "scorefile/list_settings.h"

namespace mq {

class FileSystem;

inline constexpr size_t kMostDefinitionBytes = 64 * 1024;

struct Definition {
  std::string displayName;
  int16_t listType = 0;
  int16_t extraFieldCount = 0;  // 0 to 3
  std::array<ExtraColumn, kMostExtraColumns> columns;
  std::string units;  // may be empty
  // ",d1,d2,d3,0,,,," with dk "0" for a numeric column, else empty.
  std::string recordTail;
  // "0,No Name" + recordTail + today's date (mm-dd-yyyy): an empty entry.
  std::string blankRecord;
};

// Parses the text of a definition file; the blank entry was played today.
// A file cut short is the file's fault: "Input past end of file." names
// source, the file the text was read from.
Definition ParseDefinition(std::string_view text, Date today,
                           const FileRef& source, Where where = Where::Here());

// Reads the definition file and parses it.
Definition ReadDefinition(FileSystem& files, std::string_view name, Date today,
                          Where where = Where::Here());

}  // namespace mq
