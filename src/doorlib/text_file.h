// Text files as the door kit writes them: 8-bit lines ended by CR LF. A line
// read may also end in a lone LF (a file edited on another system); every
// other byte passes through unchanged.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "doorlib/failure.h"
#include "doorlib/file_system.h"

namespace mq {

// A file's text as it was read, in storage that the read filled without
// clearing it first. Copies share the storage, which does not move: views
// of the text stay valid while any copy lives.
class FileText {
 public:
  FileText() = default;
  // A copy of bytes, for a text made in memory.
  explicit FileText(std::string_view bytes);

  std::string_view View() const { return {data_.get(), size_}; }

 private:
  friend class TextReader;
  FileText(std::shared_ptr<const char> data, size_t size)
      : data_(std::move(data)), size_(size) {}

  std::shared_ptr<const char> data_;
  size_t size_ = 0;
};

// A file read into one buffer, block by block. A line of more than
// longestLine bytes (its line end not counted) is "Bad record number."
// about file as soon as it is seen, so that no more of it is read. Finding
// that out costs a look at about one line in every longestLine bytes: the
// last LF within longestLine + 2 bytes of a line's start shows every line
// up to it short enough.
class TextReader {
 public:
  TextReader(InputFile& input, size_t longestLine, const FileRef& file = {},
             Where where = Where::Here());
  ~TextReader();
  TextReader(const TextReader&) = delete;
  TextReader& operator=(const TextReader&) = delete;

  // Reads on until what was read holds count line ends, or the file has
  // ended; gives what was read so far.
  std::string_view ReadLines(size_t count);
  // Reads the rest of the file and gives the whole text.
  FileText ReadRest();

 private:
  bool ReadBlock();  // false at the end of the file
  void CheckLines();

  InputFile& input_;
  const size_t longestLine_;
  const FileRef file_;
  const Where where_;
  char* data_ = nullptr;
  size_t size_ = 0;
  size_t capacity_ = 0;
  size_t block_;
  size_t lineStart_ = 0;    // where the line not yet seen to end begins
  size_t noLineEndTo_ = 0;  // no LF from lineStart_ up to here
  size_t linesCounted_ = 0;
  size_t countedTo_ = 0;  // ReadLines has counted the LFs up to here
};

// The whole file as TextReader reads it, copied into a string.
std::string ReadAll(InputFile& input, size_t longestLine,
                    const FileRef& file = {}, Where where = Where::Here());
// The first line, its line end dropped, or nullopt once it runs past
// longestLine bytes; only as much of the file is read as that takes.
std::optional<std::string> ReadFirstLine(InputFile& input, size_t longestLine,
                                         Where where = Where::Here());
// The whole file, or nullopt once it holds more than limit bytes.
std::optional<std::string> ReadAtMost(InputFile& input, size_t limit,
                                      Where where = Where::Here());

// Where a separator byte stands in a line: the positions (from 1) of its
// first kKept occurrences, and how many the line holds in all.
struct SeparatorMarks {
  static constexpr size_t kKept = 9;
  static constexpr size_t kRoom = kKept + 16;
  uint32_t At(size_t index) const { return room[index]; }  // below kKept
  // The first ones, and room for those that come in the same chunk.
  std::array<uint32_t, kRoom> room;
  size_t count = 0;
};

// The separators of a text taken as one line, LFs and all.
SeparatorMarks FindSeparators(std::string_view line, char separator);

// The lines of a text, one at a time: each runs up to its LF, with a CR
// just before the LF dropped; a last line without a line end counts too.
class LineSplitter {
 public:
  explicit LineSplitter(std::string_view text) : rest_(text) {}
  // The next line; false at the end of the text.
  bool Next(std::string_view& line);
  // The next line, and its separators (a byte other than LF and CR), found
  // in the same pass over its bytes as its end.
  bool Next(std::string_view& line, char separator, SeparatorMarks& marks);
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
