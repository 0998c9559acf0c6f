// The append of file_system.h (AppendFile), written once for every file
// layer: each line, with the host's line end, goes to the file's end in
// one write, so that runs on several nodes of a local file system never mix
// their lines; a write the system takes only in part is "Disk is full!". A
// layer brings the one write, to a file it opened for appending only.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "doorlib/file_system.h"

namespace mq {

class LineAppend : public AppendFile {
 public:
  void AppendLine(std::string_view line, Where where) final;

 protected:
  LineAppend(FileRef file, std::string_view lineEnd)
      : file_(std::move(file)), lineEnd_(lineEnd) {}
  const FileRef& file() const { return file_; }
  // One write at the file's end: the bytes the system took.
  virtual size_t WriteOnce(std::string_view bytes, Where where) = 0;

 private:
  FileRef file_;
  std::string_view lineEnd_;
};

}  // namespace mq
