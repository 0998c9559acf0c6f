// The real file layer of the platform the program is built for: DOS names
// (doorlib/dos_names.h) over the system's own files, keeping every promise
// of doorlib/file_system.h. One declaration; each platform defines it in
// its own folder, posix/ and windows/, from the same pieces side by side:
// host_paths.cc (names as the system's paths, platform/host_paths.h),
// descriptor.h or handle.h (what an open file is), lock (the lock's
// steps), replacement (the new file, its commit, the append), file_access
// (the owner, permissions and access list a new file keeps), file_system.cc
// (the operations, over those), player_files (the walk to player files),
// folder_names (a folder's regular files), errors (the system's error
// numbers by kind, and the failures made of them). What is not the
// system's own is written once in doorlib/: the protocols of the lock
// (file_lock.h), the replacement (replacement.h), the append
// (line_append.h) and the folder flush (folder_flush.h), which player names
// may go and in what order they are checked, the keep set, the leftover
// rule, the notes a failure carries.
#pragma once

#include "doorlib/dos_names.h"
#include "doorlib/file_system.h"

namespace mq {

class HostFileSystem final : public FileSystem {
 public:
  explicit HostFileSystem(DriveMap drives);
  ~HostFileSystem() override;

  std::string Resolve(std::string_view name, Where where) override;
  NameFacts Identify(std::string_view name) override;
  bool Exists(std::string_view name, Where where) override;
  std::unique_ptr<InputFile> OpenRead(std::string_view name,
                                      Where where) override;
  std::unique_ptr<LockedFile> OpenLocked(std::string_view name,
                                         Where where) override;
  std::unique_ptr<FileLock> OpenReadLocked(std::string_view name,
                                           Where where) override;
  std::unique_ptr<Replacement> Replace(std::string_view name,
                                       IfMadeMeanwhile ifMade,
                                       Where where) override;
  std::unique_ptr<Replacement> ReplaceCopy(std::string_view name,
                                           std::string_view original,
                                           Where where) override;
  std::unique_ptr<AppendFile> OpenAppend(std::string_view name,
                                         Where where) override;
  void SyncFolders(const std::vector<std::string>& names, Where where) override;
  void CheckWrite(std::string_view name, WriteCheck check, bool linkReplaced,
                  Where where) override;
  void Remove(std::string_view name, Where where) override;
  std::unique_ptr<PlayerFiles> PlayerFilesKeeping(
      const std::vector<std::string>& keep) override;
  // In folder_names.cc.
  std::vector<std::string> RegularFilesIn(
      std::string_view folder,
      const std::function<bool(std::string_view)>& wanted, size_t most,
      size_t lookAt) override;

 private:
  // What the layer keeps open between operations: POSIX's held folders;
  // each platform's own.
  struct Held;

  DriveMap drives_;
  std::unique_ptr<Held> held_;
};

}  // namespace mq
