// DOS file names, as the door and the sysop write them: C:\DOORS\SCORES.SCR.
// This is the part every platform shares: the name taken apart, the drive
// map, and which name on disk a component stands for where the system
// tells case apart. Reading the folders is the platform's.
// - a backslash separates components like a slash; empty components go;
// - a drive prefix X: stands for the folder named by the variable
//   MQUTIL_DRIVE_X (MQUTIL_DRIVE_C=/srv/bbs), when it is set;
// - a name that starts with a separator starts at the root;
// - a name that starts with two separators is a UNC name: a server, a
//   share on it and a name there (\\SERVER\SHARE\SCORES.SCR; \\?\C:\X
//   and \\.\C:\X name local paths so on Windows). The Windows layer
//   reaches it; the POSIX layer refuses it rather than read it as a name
//   at the root.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "doorlib/environment.h"
#include "doorlib/failure.h"

namespace mq {

class DriveMap {
 public:
  DriveMap() = default;
  explicit DriveMap(const Environment& environment);
  // The folder a drive letter stands for, when it is mapped.
  std::optional<std::string> Folder(char letter) const;

 private:
  std::array<std::string, 26> folders_;
};

// The variable that maps a drive letter (upper case): MQUTIL_DRIVE_C.
std::string DriveVariable(char letter);

struct DosName {
  enum class Start { kCurrentFolder, kRoot, kDrive, kUnc };
  Start start = Start::kCurrentFolder;
  char drive = 0;                          // kDrive: the letter, upper case
  std::optional<std::string> driveFolder;  // kDrive: the mapped folder
  // At least one; for kUnc at least three: the server, the share, and the
  // name on it.
  std::vector<std::string> components;
};

// Fails with "Bad file name specified." for an empty name, one holding a
// NUL and one without a component ("C:", "\", "\\SERVER\SHARE").
DosName ParseDosName(std::string_view name, const DriveMap& drives,
                     Where where = Where::Here());

// The folder part of a name as written: up to its last separator, or its
// drive prefix ("C:"); empty for a name in the current folder.
std::string FolderPartOf(std::string_view name);

// Equal but for the case of the letters a to z.
bool SameIgnoringCase(std::string_view a, std::string_view b);

// The name in a folder that a component stands for, where the system tells
// case apart: the component itself if the folder has it, else the one name
// that equals it ignoring case; nullopt for none, and for two or more (no
// guess is made between them). candidates are the folder's names that
// equal the component ignoring case.
std::optional<std::string> MatchingName(
    std::string_view component, const std::vector<std::string>& candidates);

}  // namespace mq
