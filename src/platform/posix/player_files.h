// The walk to player files on POSIX (doorlib/player_files.h). Each folder
// is opened relative to the one before it (openat) with O_NOFOLLOW, so a
// link on the way is never followed, and held open; a folder where another
// mount begins (a bind mount, another file system) is not entered. POSIX
// tells case apart, so a component is looked up among its folder's names
// ignoring case (MatchingName); each folder is read once for all the
// deletions, its names kept by their upper case. The last component is
// looked at with fstatat, without following a link, and deleted with
// unlinkat on the same folder.
#pragma once

#include <memory>

#include "doorlib/player_files.h"

namespace mq {

std::unique_ptr<FolderWalk> PosixFolderWalk();

}  // namespace mq
