// Text files as the door kit writes them: 8-bit lines ended by CR LF. A line
// read may also end in a lone LF (a file edited on another system); every
// other byte passes through unchanged.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "doorlib/failure.h"
#include "doorlib/file_system.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// A file read into one buffer (text_file.cc says in what reads). A line of
// more than longestLine bytes (its line end not counted) is "Bad record
// number." about file as soon as it is seen, so that no more of it is read.
// Finding that out costs a look at about one line in every longestLine bytes:
// the last LF within longestLine + 2 bytes of a line's start shows every line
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
  // The layer told the file's size as it opened it: the room is that size.
  bool toldSize_ = false;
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

// Where a separator byte stands in a line: one bit for each of its first
// kMapped bytes (the lowest bit of bits[0] for the first byte), set where
// the byte is a separator, and how many the line holds in all. A line
// longer than that is looked at again for those past kMapped bytes.
struct SeparatorMarks {
  static constexpr size_t kMapped = 128;
  // The position (from 1) of separator number index (from 0); index is
  // below count.
  uint32_t At(size_t index) const;

  std::array<uint64_t, kMapped / 64> bits;
  size_t count = 0;
  std::string_view text;  // what was looked at
  char separator = 0;
};

// The bits set in a word, counted in a few steps: a machine without a
// counting instruction (the baseline x86-64 has none) would call out for
// std::popcount.
inline size_t CountBits(uint64_t x) {
  x -= (x >> 1) & 0x5555555555555555ULL;
  x = (x & 0x3333333333333333ULL) + ((x >> 2) & 0x3333333333333333ULL);
  x = (x + (x >> 4)) & 0x0f0f0f0f0f0f0f0fULL;
  return static_cast<size_t>((x * 0x0101010101010101ULL) >> 56);
}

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
  // in the same pass over its bytes as its end. A line that ends within
  // the first 64 bytes, as most do, is found here, in one go and without
  // a call.
  bool Next(std::string_view& line, char separator, SeparatorMarks& marks) {
#if defined(__SSE2__)
    constexpr size_t kLook = 64;
    if (rest_.size() >= kLook) {
      const __m128i lineEnds = _mm_set1_epi8('\n');
      const __m128i separators = _mm_set1_epi8(separator);
      uint64_t ends = 0;
      uint64_t found = 0;
      for (size_t k = 0; k < kLook; k += 16) {
        const __m128i bytes =
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(rest_.data() + k));
        ends |= uint64_t{static_cast<uint32_t>(
                    _mm_movemask_epi8(_mm_cmpeq_epi8(bytes, lineEnds)))}
                << k;
        found |= uint64_t{static_cast<uint32_t>(
                     _mm_movemask_epi8(_mm_cmpeq_epi8(bytes, separators)))}
                 << k;
      }
      if (ends != 0) {
        const size_t end = static_cast<size_t>(std::countr_zero(ends));
        found &= (ends & (0 - ends)) - 1;  // those before the LF
        marks.bits = {found, 0};
        marks.count = CountBits(found);
        marks.text = {rest_.data(), end};
        marks.separator = separator;
        line = {rest_.data(), end};
        rest_.remove_prefix(end + 1);
        if (end > 0 && line.back() == '\r') line.remove_suffix(1);
        return true;
      }
    }
#endif
    return NextMarked(line, separator, marks);
  }
  // What has not been taken yet.
  std::string_view Rest() const { return rest_; }

 private:
  bool NextMarked(std::string_view& line, char separator,
                  SeparatorMarks& marks);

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
