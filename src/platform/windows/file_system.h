// The real file layer on Windows: DOS names (host_paths.h) over Win32
// files, the promises of doorlib/file_system.h kept this way:
// - a replacement writes a temporary file beside the target (CREATE_NEW),
//   flushes it (FlushFileBuffers) and puts it in place. Under a lock it is
//   renamed by handle with POSIX semantics, which replaces a file others
//   hold open, so the lock is held through it; where the system lacks that
//   rename (before Windows 10 1607, other file systems than NTFS, wine) the
//   lock is closed just before MoveFileExW replaces the file. A name that
//   had no file is taken with MoveFileExW without replacing, so a file
//   another writer made meanwhile stays theirs ("Permission denied."). The
//   new file keeps the old one's attributes and access control list;
// - a rename another process's open handle refuses (errors 5 and 32) fails
//   like a refused lock, and Commit may be called again;
// - the lock is LockFileEx, exclusive, over the whole file, on a handle that
//   shares reading, writing and deletion, tried every quarter of a second
//   while it is waited for (the handle is not overlapped, so the system's
//   own wait could not be bounded); the file's identity is its volume
//   serial and file index.
#pragma once

#include "doorlib/dos_names.h"
#include "doorlib/file_system.h"

namespace mq {

class WindowsFileSystem : public FileSystem {
 public:
  explicit WindowsFileSystem(DriveMap drives);

  std::string Resolve(std::string_view name, Where where) override;
  NameFacts Identify(std::string_view name) override;
  bool Exists(std::string_view name, Where where) override;
  std::unique_ptr<InputFile> OpenRead(std::string_view name,
                                      Where where) override;
  std::unique_ptr<LockedFile> OpenLocked(std::string_view name,
                                         Where where) override;
  std::unique_ptr<Replacement> Replace(std::string_view name,
                                       std::unique_ptr<LockedFile> lock,
                                       IfMadeMeanwhile ifMade,
                                       Where where) override;
  void SyncFolders(const std::vector<std::string>& names, Where where) override;
  void Remove(std::string_view name, Where where) override;
  std::unique_ptr<PlayerFiles> PlayerFilesKeeping(
      const std::vector<std::string>& keep) override;

 private:
  DriveMap drives_;
};

}  // namespace mq
