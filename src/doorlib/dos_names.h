// DOS file names on this machine. A name such as C:\DOORS\SCORES.SCR is
// turned into a host path:
// - a backslash separates components like a slash;
// - a drive prefix X: stands for the directory named by the environment
//   variable MQUTIL_DRIVE_X (MQUTIL_DRIVE_C=/srv/bbs); an unmapped drive is
//   "Path not found.";
// - a component that does not exist exactly is matched case-insensitively
//   in its directory; none, or two candidates that differ only in case,
//   leave it (and the rest of the name) as given, so the name counts as
//   missing and a new file is created under the name as given.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "doorlib/settings.h"

namespace mq {

class DriveMap {
 public:
  explicit DriveMap(const Environment& environment);
  // The directory drive letter stands for, if mapped.
  std::optional<std::string> Directory(char letter) const;

 private:
  std::array<std::string, 26> directories_;
};

// The host path of a DOS name (see above). Throws Failure for an empty
// name or one holding a NUL (bad file name) and for an unmapped drive.
std::string ResolveDosName(std::string_view name, const DriveMap& drives);

}  // namespace mq
