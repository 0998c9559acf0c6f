// The definition file a door game writes for the create action, and the
// templates of a blank entry built from it.
//
// One value a line: the door's display name; the list type (3: challenge
// ladder); the number of extra score columns; for each column its name and
// a line holding 1 when it holds numbers; last the unit word of the scores
// (up to its first comma). A column count outside 0 to 3 is taken as the
// nearest of 0 and 3. The file is read once and deleted. A file that holds
// a NUL byte or more than 64 KiB is not a definition file: it is refused
// ("Bad file mode or file not open.") and left where it is.
#pragma once

#include <array>
#include <string>

namespace mq {

class DoorLibrary;
class FileChannel;

// Texts kept for the rest of a create run; empty on every other run.
struct Templates {
  std::string displayName;
  std::array<std::string, 4> extraFieldDefault;  // columns 1 to 3
  std::string recordTail;                        // ",d1,d2,d3,0,,,,"
  std::string blankRecord;  // "0,No Name" + recordTail + today's date
};

inline constexpr const char* kPlaceholderName = "No Name";

void ReadDefinition(DoorLibrary& door, FileChannel& channel,
                    Templates& templates);

}  // namespace mq
