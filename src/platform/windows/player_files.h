// The walk to player files on Windows (doorlib/player_files.h). Each folder
// is opened relative to the one before it (NtCreateFile with a root handle)
// without following a reparse point, and held open without delete sharing,
// so that no folder on the way can be renamed, removed or swapped for a
// link while the purge runs; a reparse point on the way is outside the
// tree. The last component is opened the same way, for deletion, looked at
// on its handle and deleted through it (a check, which deletes nothing,
// stops at its read-only attribute, the one thing left that refuses it).
// Windows finds names without regard to case
// itself, so no folder is ever read, and each folder is opened once for all
// the deletions. The limits on a name are the shared ones alone: the only
// whole path the system is given is the folder the walk starts in, in the
// \\?\ form; every other folder, and the file, is opened relative to the
// one before it.
#pragma once

#include <memory>

#include "doorlib/player_files.h"

namespace mq {

std::unique_ptr<FolderWalk> WindowsFolderWalk();

}  // namespace mq
