// What the POSIX layer's paths (host_paths.cc) share with its held folders
// (held_folders.h): where a DOS name starts, and the pieces of a path.
#pragma once

#include <dirent.h>
#include <sys/stat.h>

#include <string>
#include <string_view>
#include <vector>

#include "doorlib/dos_names.h"
#include "doorlib/failure.h"

namespace mq {

// The folder a DOS name starts in: "" for the current folder, "/" for the
// root, or the folder its drive letter is mapped to. Fails for a UNC name
// and an unmapped drive, each with its note.
std::string StartFolder(const DosName& dos, std::string_view name, Where where);
// A component after a path ("" for the current folder).
std::string Join(const std::string& base, std::string_view component);
// The names of a folder read through dir (closed after; nullptr: a folder
// that could not be opened, which has none) that equal the component
// ignoring case.
std::vector<std::string> NamesLikeIn(DIR* dir, std::string_view component);

// HostPath, and what the walk's own look at the whole path found (lstat),
// where its last step was one: seen is false where it was not (the name
// was found in its folder's names, or taken as given), and the caller
// looks itself. A name whose path has no facts fails as HostPath fails.
std::string HostPathSeen(std::string_view name, const DriveMap& drives,
                         struct stat& info, bool& seen,
                         Where where = Where::Here());

}  // namespace mq
