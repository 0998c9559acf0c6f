// Text files as the door kit writes them: 8-bit lines ended by CR LF. A line
// read may also end in a lone LF (a file edited on another system); every
// other byte passes through unchanged.
#pragma once

#include <cstddef>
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
// file in large blocks; a line may also be built in place, in Text(), and
// then ended with EndLine().
class LineWriter {
 public:
  LineWriter(Replacement& out, Where where = Where::Here());
  LineWriter(const LineWriter&) = delete;
  LineWriter& operator=(const LineWriter&) = delete;

  void Line(std::string_view text);
  std::string& Text() { return buffer_; }
  void EndLine();
  // Passes on what is still in the buffer.
  void Flush();

 private:
  Replacement& out_;
  Where where_;
  std::string buffer_;
};

}  // namespace mq
