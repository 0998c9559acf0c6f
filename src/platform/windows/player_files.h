// Player-file deletion on Windows, in the safe form of doorlib/
// file_system.h. The name is walked from the current folder (or a mapped
// drive's folder) one folder at a time, each opened relative to the one
// before it (NtCreateFile with a root handle) without following a reparse
// point, and held open without delete sharing, so that no folder on the
// way can be renamed, removed or swapped for a link while the purge runs; a
// reparse point on the way is outside the tree. The last component is
// opened the same way, checked on its handle (a regular file, not the list
// or a bulletin, not a temporary file) and deleted through that handle.
// Windows finds names without regard to case itself, so no folder is ever
// read, and each folder is opened once for all the deletions.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "doorlib/dos_names.h"
#include "doorlib/file_system.h"
#include "platform/windows/handle.h"

namespace mq {

class WindowsPlayerFiles : public PlayerFiles {
 public:
  WindowsPlayerFiles(const DriveMap& drives,
                     const std::vector<std::string>& keep);
  Removal Remove(std::string_view name) override;

 private:
  struct Folder {
    Handle handle;
    FileFacts facts;
    bool reparsePoint = false;
  };
  // The folder a walk starts in, or the one a component names in a held
  // folder; nullptr with the reason when there is none to walk on.
  Folder* Top(const std::wstring& path, Removal& refused);
  Folder* Child(Folder& parent, const std::wstring& key,
                const std::wstring& component, Removal& refused);
  bool Kept(const FileFacts& file, const FileFacts& folder,
            const std::wstring& name) const;

  const DriveMap& drives_;
  std::vector<FileFacts> keptFiles_;
  std::vector<std::pair<FileFacts, std::wstring>> keptNames_;
  std::map<std::wstring, Folder> folders_;  // by path, upper-cased
};

}  // namespace mq
