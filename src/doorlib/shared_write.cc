/*
 * Opens a file and waits for its lock before handing it back, then builds the new contents through
 * a replacement made from that lock, or from the file layer when the lock is null.
 */
#include "doorlib/shared_write.h"

#include "doorlib/retry.h"
#include "doorlib/text_file.h"

namespace mq {

std::unique_ptr<LockedFile> LockForWriting(Door& door, FileSystem& files,
                                           std::string_view name, Where where) {
  std::unique_ptr<LockedFile> lock = files.OpenLocked(name, where);
  WaitForLock(door, *lock, where);
  return lock;
}

std::unique_ptr<FileLock> LockForReading(Door& door, FileSystem& files,
                                         std::string_view name, Where where) {
  std::unique_ptr<FileLock> lock = files.OpenReadLocked(name, where);
  WaitForLock(door, *lock, where);
  return lock;
}

void ReplaceFile(Door& door, FileSystem& files, std::string_view name,
                 std::unique_ptr<LockedFile> lock, IfMadeMeanwhile ifMade,
                 const std::function<void(LineWriter&)>& write, Where where) {
  std::unique_ptr<Replacement> replacement =
      lock ? lock->Replace(ifMade, where) : files.Replace(name, ifMade, where);
  LineWriter out(*replacement, where);
  write(out);
  out.Flush();
  // Only the commit is repeated: write has already run once, so its lines are not produced again
  // however often another process refuses.
  RetryWhileHeld(door, [&] { replacement->Commit(where); });
}

}  // namespace mq
