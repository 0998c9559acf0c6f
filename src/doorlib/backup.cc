/*
 * Names a file's backup and copies the file to it in blocks, committing the copy only once it is
 * complete.
 */
#include "doorlib/backup.h"

#include "doorlib/dos_names.h"
#include "doorlib/retry.h"

namespace mq {

std::string BackupNameOf(const std::string& name, std::string_view path) {
  // The folder comes from the name as given, the last part from the resolved path: scores.scr
  // gives scores.scr.bak. Without a separator npos + 1 is 0, so the whole path is used.
  const std::string folder = FolderPartOf(name);
  return folder + std::string(path.substr(path.find_last_of("\\/") + 1)) +
         ".bak";
}

std::string BackupNameOf(FileSystem& files, const std::string& name) {
  try {
    return BackupNameOf(name, files.Resolve(name));
  } catch (const Failure&) {
    // A name that cannot be resolved fails in its own place; its backup's
    // name is the name as given.
    return name + ".bak";
  }
}

bool KeepBackup(Door& door, FileSystem& files, const std::string& name,
                const std::string& backupName, LockedFile* lock, Where where) {
  // False means there was nothing to back up; a failed copy does not return false but throws.
  if (!files.Exists(name, where)) return false;
  std::unique_ptr<InputFile> original =
      lock ? lock->Read(where) : files.OpenRead(name, where);
  std::unique_ptr<Replacement> copy =
      files.ReplaceCopy(backupName, name, where);
  std::string block(size_t{1} << 16, '\0');
  while (size_t got = original->Read(block.data(), block.size(), where)) {
    copy->Write(std::string_view(block.data(), got), where);
  }
  RetryWhileHeld(door, [&] { copy->Commit(where); });
  // Comes after the commit, so that the sync covers the backup's new folder entry.
  files.SyncFolders({backupName}, where);
  return true;
}

}  // namespace mq
