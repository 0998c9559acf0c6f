// The real file layer: DOS names (dos_names.h) over POSIX files.
//
// A replacement writes a temporary file beside the target, syncs it, renames
// it over the target and syncs the folder, so that a failure or a kill at
// any moment leaves either the old file byte for byte or the new one
// complete. The new file keeps the old one's permission bits (and owner,
// where allowed). A symbolic link is followed: the file it names is
// replaced. The lock is an open-file-description write lock (fcntl
// F_OFD_SETLK, classic F_SETLK where the system has no such form) on the
// target itself, opened without truncating. A file that does not exist yet
// is not made empty to be locked (a kill would leave it so): the new file
// takes the free name atomically at the end, and gives way ("Permission
// denied.") if another writer made a file of that name meanwhile.
#pragma once

#include "doorlib/dos_names.h"
#include "doorlib/file_system.h"

namespace mq {

class PosixFileSystem : public FileSystem {
 public:
  explicit PosixFileSystem(DriveMap drives);

  bool Exists(std::string_view name) override;
  std::unique_ptr<InputFile> OpenRead(std::string_view name) override;
  std::unique_ptr<Replacement> OpenReplace(std::string_view name) override;
  void Remove(std::string_view name) override;
  Removal RemoveContained(std::string_view name) override;
  bool SameFile(std::string_view a, std::string_view b) override;

 private:
  DriveMap drives_;
};

}  // namespace mq
