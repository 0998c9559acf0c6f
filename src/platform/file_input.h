// A file read from its start by reads at an offset, through an open file
// that it owns (OpenRead's) or only borrows (a lock's, which outlives it).
// The same on every platform but for the read itself: ReadAt(native, at,
// buffer, size, file, where) gives up to size bytes from offset at, 0 at
// the end of the file, and fails with the file's failure.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>

#include "doorlib/file_system.h"

namespace mq {

// OpenFile: the platform's owned open file (posix/descriptor.h,
// windows/handle.h).
template <class OpenFile, auto ReadAt>
class FileInput : public InputFile {
 public:
  using Native = decltype(std::declval<const OpenFile&>().get());

  FileInput(Native borrowed, FileRef file,
            std::optional<OpenedFacts> opened = std::nullopt)
      : native_(borrowed), file_(std::move(file)), opened_(opened) {}
  FileInput(OpenFile owned, FileRef file,
            std::optional<OpenedFacts> opened = std::nullopt)
      : owned_(std::move(owned)),
        native_(owned_.get()),
        file_(std::move(file)),
        opened_(opened) {}

  size_t Read(char* buffer, size_t size, Where where) override {
    size_t got = ReadAt(native_, at_, buffer, size, file_, where);
    at_ += got;
    return got;
  }
  std::optional<OpenedFacts> Opened() const override { return opened_; }

 private:
  OpenFile owned_;
  Native native_;
  FileRef file_;
  std::optional<OpenedFacts> opened_;
  uint64_t at_ = 0;
};

}  // namespace mq
