// The folder flush of file_system.h (SyncFolders), written once for every
// file layer: the folders that hold the names are flushed, each once
// however many names it holds; a system that does not flush folders is no
// failure, and any other outcome (a folder that cannot be opened to be
// flushed included) is FailFolderNotFlushed. A layer brings the folder of
// a name, its identity and the flush.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "doorlib/file_system.h"

namespace mq {

enum class FlushOutcome {
  kFlushed,
  kNotFlushedHere,  // the file system does not flush folders
  kFailed,
};

// The folder that holds the file a name stands for, as a layer opened it
// to be flushed.
class FolderToFlush {
 public:
  explicit FolderToFlush(FileRef file) : file(std::move(file)) {}
  virtual ~FolderToFlush() = default;
  // The folder's identity, where it can be had.
  virtual std::optional<FileId> Identity() = 0;
  virtual FlushOutcome Flush() = 0;

  FileRef file;  // the name, as messages give it
};

using FolderOpener =
    std::function<std::unique_ptr<FolderToFlush>(const std::string&, Where)>;

void FlushEachFolderOnce(const std::vector<std::string>& names,
                         const FolderOpener& open, Where where);

}  // namespace mq
