// The real file layer on POSIX: DOS names (doorlib/dos_names.h) over POSIX
// files, the promises of doorlib/file_system.h kept this way:
// - a name is found component by component, a component that does not exist
//   exactly matched case-insensitively in its folder; none, or two that
//   differ only in case, leave it (and the rest of the name) as given, so
//   the name counts as missing and a new file takes the name as given;
// - a replacement writes a temporary file beside the target, syncs it and
//   renames it over the target; the new file keeps the old one's permission
//   bits (and owner, where allowed); a symbolic link is followed and the
//   file it names replaced;
// - the lock is an open-file-description write lock (fcntl F_OFD_SETLK, the
//   classic F_SETLK where the system has no such form) on the target
//   itself, waited for in the kernel (F_OFD_SETLKW) under a timer that ends
//   the wait when its time is spent. A file that does not exist yet is not
//   made empty to be locked (a kill would leave it so): the new file takes
//   the free name atomically at the end, and gives way ("Permission
//   denied.") if another writer made a file of that name meanwhile, where
//   the caller asks it to.
#pragma once

#include "doorlib/dos_names.h"
#include "doorlib/file_system.h"

namespace mq {

class PosixFileSystem : public FileSystem {
 public:
  explicit PosixFileSystem(DriveMap drives);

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
