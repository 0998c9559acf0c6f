// The walk to player files on POSIX (doorlib/player_files.h). Each folder
// is opened relative to the one before it (openat) with O_NOFOLLOW, so a
// link on the way is never followed, and held open for the run's later
// walks; a folder where another mount begins (a bind mount, another file
// system) is not entered. A later walk looks at the folder's name again
// (statx, without following a link) and goes into the held folder only
// while the name still stands for it, else opens the name anew. POSIX
// tells case apart, so a component is looked up among its folder's names
// ignoring case (MatchingName's rule); each folder is read once for all the
// deletions. The last component is looked at with one statx, without
// following a link, and deleted with unlinkat on the same folder; a check
// asks the system whether the folder would let it go (faccessat, and the
// sticky bit's owners).
#pragma once

#include <memory>

#include "doorlib/player_files.h"

namespace mq {

std::unique_ptr<FolderWalk> PosixFolderWalk();

}  // namespace mq
