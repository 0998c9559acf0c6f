// The rule every writer of a file follows, score file and bulletins alike.
// On a drive shared with door nodes (shareMode 1) the file is opened and
// locked first, a lock held elsewhere waited for (retry.h); a refused
// opening is never retried. The new file is then written beside the old
// one and put in place while the lock is still held: the lock makes the
// replacement (file_system.h), and goes with the commit. A run that only
// reads a file takes a read lock on it by the same rule.
#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "doorlib/failure.h"
#include "doorlib/file_system.h"

namespace mq {

class Door;
class LineWriter;

// The file opened and locked.
std::unique_ptr<LockedFile> LockForWriting(Door& door, FileSystem& files,
                                           std::string_view name,
                                           Where where = Where::Here());

// The file opened for reading and read-locked, by the same rule: a run that
// only reads holds it while it reads, and no writer comes between.
std::unique_ptr<FileLock> LockForReading(Door& door, FileSystem& files,
                                         std::string_view name,
                                         Where where = Where::Here());

// The file replaced by the lines write gives, under the lock when there is
// one (from LockForWriting, of the same name); ifMade says what becomes of
// a file another writer made meanwhile under a name that had none. A
// commit another process refuses for a moment is retried like a lock.
void ReplaceFile(Door& door, FileSystem& files, std::string_view name,
                 std::unique_ptr<LockedFile> lock, IfMadeMeanwhile ifMade,
                 const std::function<void(LineWriter&)>& write,
                 Where where = Where::Here());

}  // namespace mq
