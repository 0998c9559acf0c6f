/*
 * Each name's folder is opened before its identity can be compared with those already flushed, so
 * a repeat costs an open but no flush.
 */
#include "doorlib/folder_flush.h"

#include <algorithm>

#include "doorlib/file_notes.h"

namespace mq {

void FlushEachFolderOnce(const std::vector<std::string>& names,
                         const FolderOpener& open, Where where) {
  std::vector<FileId> flushed;
  for (const std::string& name : names) {
    std::unique_ptr<FolderToFlush> folder = open(name, where);
    std::optional<FileId> id = folder->Identity();
    if (id && std::find(flushed.begin(), flushed.end(), *id) != flushed.end()) {
      continue;  // flushed already, for an earlier name
    }
    if (folder->Flush() == FlushOutcome::kFailed) {
      FailFolderNotFlushed(std::move(folder->file), where);
    }
    // Without an identity, a folder is flushed again for each name that leads to it.
    if (id) flushed.push_back(*id);
  }
}

}  // namespace mq
