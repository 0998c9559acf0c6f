// Text files as the door kit writes them: 8-bit lines ended by CR LF. A line
// read may also end in a lone LF (a file edited on another system); every
// other byte passes through unchanged.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "doorlib/failure.h"
#include "doorlib/file_system.h"

namespace mq {

// The whole file; a line of more than longestLine bytes (its line end not
// counted) is "Bad record number." about file as soon as it is seen, so
// that no more of it is read.
std::string ReadAll(InputFile& input, size_t longestLine,
                    const FileRef& file = {}, Where where = Where::Here());
// The first line, its line end dropped, or nullopt once it runs past
// longestLine bytes; only as much of the file is read as that takes.
std::optional<std::string> ReadFirstLine(InputFile& input, size_t longestLine,
                                         Where where = Where::Here());
// The whole file, or nullopt once it holds more than limit bytes.
std::optional<std::string> ReadAtMost(InputFile& input, size_t limit,
                                      Where where = Where::Here());

// The lines of a text, one at a time: each runs up to its LF, with a CR
// just before the LF dropped; a last line without a line end counts too.
class LineSplitter {
 public:
  explicit LineSplitter(std::string_view text) : rest_(text) {}
  // The next line; false at the end of the text.
  bool Next(std::string_view& line);
  // What has not been taken yet.
  std::string_view Rest() const { return rest_; }

 private:
  std::string_view rest_;
};

// Lines written with CR LF ends. They gather in a buffer that goes to the
// file whenever a line would not fit in it any more. A line may also be
// built in place: Room(size) gives where it starts, with room for size
// bytes, and EndLine(end) ends it where its last byte was written.
//
// The writers of a run take turns at one buffer of 64 KiB: a run writes
// its files one after another, so every file reuses the pages the first
// one touched, where a buffer for each file would touch fresh ones. A line
// longer than the buffer makes it grow.
class LineWriter {
 public:
  LineWriter(Replacement& out, Where where = Where::Here());
  ~LineWriter();
  LineWriter(const LineWriter&) = delete;
  LineWriter& operator=(const LineWriter&) = delete;

  void Line(std::string_view text);
  char* Room(size_t size) {
    // The line end comes after the line.
    if (size + 2 > static_cast<size_t>(end_ - at_)) MakeRoom(size + 2);
    return at_;
  }
  // end lies at most size bytes past what Room(size) gave.
  void EndLine(char* end) {
    end[0] = '\r';
    end[1] = '\n';
    at_ = end + 2;
  }
  // Passes on what is still in the buffer.
  void Flush();

  struct Buffer;  // the bytes the writers take turns at (text_file.cc)

 private:
  void MakeRoom(size_t size);

  Replacement& out_;
  Where where_;
  std::unique_ptr<Buffer> buffer_;
  char* start_;
  char* at_;
  char* end_;
};

}  // namespace mq
