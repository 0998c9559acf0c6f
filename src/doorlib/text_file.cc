#include "doorlib/text_file.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <new>
#include <optional>
#include <utility>

namespace mq {
namespace {

// A file whose size the layer told as it opened it is read into room of
// that size and a byte more (which the read that finds the end takes, or
// shows that the file grew): after a first read, which brings in the first
// lines (a header may refuse the rest) with little past them, the rest
// comes in one read. A file of unknown size, or one that grows, is read in
// blocks that double up to kBlock, into room taken ahead (kReadRoom, a
// score file of the largest entry count with lines of a hundred and more
// characters): room that is never written costs no memory, and a text
// that stays inside it is never moved.
constexpr size_t kBlock = 256 * 1024;
constexpr size_t kReadRoom = 4 * 1024 * 1024;
constexpr size_t kFirstRead = 64 * 1024;
// Past this a size told is not taken at its word before the reads show it.
constexpr size_t kLargestRoomTold = 256 * 1024 * 1024;

// The size the layer told, where it may be taken at its word.
std::optional<size_t> SizeTold(const InputFile& input) {
  const std::optional<OpenedFacts> opened = input.Opened();
  if (!opened || opened->size >= kLargestRoomTold) return std::nullopt;
  return static_cast<size_t>(opened->size);
}

// Frees storage taken with malloc.
struct FreeStorage {
  void operator()(const char* data) const {
    std::free(const_cast<char*>(data));
  }
};

char* Allocated(char* data, size_t size) {
  void* taken = std::realloc(data, size);
  if (!taken) throw std::bad_alloc();
  return static_cast<char*>(taken);
}

}  // namespace

FileText::FileText(std::string_view bytes)
    : data_(Allocated(nullptr, std::max<size_t>(bytes.size(), 1)),
            FreeStorage()),
      size_(bytes.size()) {
  if (!bytes.empty()) {
    std::memcpy(const_cast<char*>(data_.get()), bytes.data(), bytes.size());
  }
}

TextReader::TextReader(InputFile& input, size_t longestLine,
                       const FileRef& file, Where where)
    : input_(input),
      longestLine_(longestLine),
      file_(file),
      where_(where),
      block_(kFirstRead) {
  const std::optional<size_t> told = SizeTold(input);
  toldSize_ = told.has_value();
  capacity_ = told ? *told + 1 : kReadRoom;
  data_ = Allocated(nullptr, capacity_);
}

TextReader::~TextReader() { std::free(data_); }

std::string_view TextReader::ReadLines(size_t count) {
  for (;;) {
    while (linesCounted_ < count && countedTo_ < size_) {
      const void* end =
          std::memchr(data_ + countedTo_, '\n', size_ - countedTo_);
      if (!end) {
        countedTo_ = size_;
        break;
      }
      countedTo_ =
          static_cast<size_t>(static_cast<const char*>(end) - data_) + 1;
      ++linesCounted_;
    }
    if (linesCounted_ >= count || !ReadBlock()) return {data_, size_};
  }
}

FileText TextReader::ReadRest() {
  while (ReadBlock()) {
  }
  // Given up before the shared pointer takes it: should that fail, it frees
  // the storage itself.
  return FileText(
      std::shared_ptr<const char>(std::exchange(data_, nullptr), FreeStorage()),
      size_);
}

bool TextReader::ReadBlock() {
  if (size_ == capacity_) {
    data_ = Allocated(data_, 2 * capacity_);
    capacity_ *= 2;
  }
  size_t got =
      input_.Read(data_ + size_, std::min(block_, capacity_ - size_), where_);
  // After the first read, a file of a size told comes in whole.
  block_ = toldSize_ ? capacity_ : std::min(2 * block_, kBlock);
  size_ += got;
  if (got == 0) return false;
  CheckLines();
  return true;
}

void TextReader::CheckLines() {
  // A CR before the line's LF is the line end's, not the line's.
  const size_t longestRun = longestLine_ + 1;
  for (;;) {
    // The last LF among the bytes a line from lineStart_ may take, and the
    // one after them: every line up to it is short enough.
    const size_t windowEnd = std::min(size_, lineStart_ + longestRun + 1);
    size_t at = windowEnd;
    while (at > noLineEndTo_ && data_[at - 1] != '\n') --at;
    noLineEndTo_ = windowEnd;
    if (at > lineStart_ && data_[at - 1] == '\n') {
      lineStart_ = at;
      continue;
    }
    if (windowEnd - lineStart_ > longestRun) {
      Fail(code::kBadRecordNumber, file_, where_);
    }
    return;
  }
}

std::string ReadAll(InputFile& input, size_t longestLine, const FileRef& file,
                    Where where) {
  return std::string(
      TextReader(input, longestLine, file, where).ReadRest().View());
}

std::optional<std::string> ReadFirstLine(InputFile& input, size_t longestLine,
                                         Where where) {
  std::string line;
  char block[4096];
  while (size_t got = input.Read(block, sizeof block, where)) {
    std::string_view bytes(block, got);
    size_t end = bytes.find('\n');
    line.append(bytes.substr(0, end));
    // A CR before the LF is the line end's, not the line's.
    if (line.size() > longestLine + 1) return std::nullopt;
    if (end != std::string_view::npos) break;
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  if (line.size() > longestLine) return std::nullopt;
  return line;
}

std::optional<std::string> ReadAtMost(InputFile& input, size_t limit,
                                      Where where) {
  std::string bytes;
  char block[16 * 1024];
  while (size_t got = input.Read(block, sizeof block, where)) {
    if (bytes.size() + got > limit) return std::nullopt;
    bytes.append(block, got);
  }
  return bytes;
}

bool LineSplitter::Next(std::string_view& line) {
  if (rest_.empty()) return false;
  size_t end = rest_.find('\n');
  if (end == std::string_view::npos) {
    line = rest_;
    rest_ = {};
    return true;
  }
  line = rest_.substr(0, end);
  rest_.remove_prefix(end + 1);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return true;
}

namespace {

// The bytes of a chunk of a text equal to a given byte, one bit a byte
// (the lowest for the first byte) or, in the eight-byte words of machines
// without SSE2, each byte's top bit; what a bit stands for, shifted right
// by kByteShift, is its byte's offset in the chunk.
#if defined(__SSE2__)
constexpr size_t kChunk = 16;
constexpr int kByteShift = 0;
using ChunkPattern = __m128i;

ChunkPattern PatternOf(char byte) { return _mm_set1_epi8(byte); }

struct Chunk {
  explicit Chunk(const char* at)
      : bytes(_mm_loadu_si128(reinterpret_cast<const __m128i*>(at))) {}
  uint64_t Equal(ChunkPattern pattern) const {
    return static_cast<uint32_t>(
        _mm_movemask_epi8(_mm_cmpeq_epi8(bytes, pattern)));
  }
  __m128i bytes;
};
#else
constexpr size_t kChunk = 8;
constexpr int kByteShift = 3;
using ChunkPattern = uint64_t;

ChunkPattern PatternOf(char byte) {
  return 0x0101010101010101ULL * static_cast<unsigned char>(byte);
}

struct Chunk {
  explicit Chunk(const char* at) { std::memcpy(&word, at, sizeof word); }
  // Exact: no byte's sum carries into the next.
  uint64_t Equal(ChunkPattern pattern) const {
    constexpr uint64_t kLow7 = 0x7f7f7f7f7f7f7f7fULL;
    uint64_t x = word ^ pattern;
    return ~(((x & kLow7) + kLow7) | x | kLow7);
  }
  uint64_t word;
};
#endif

size_t OffsetOf(uint64_t bits) {
  return static_cast<size_t>(std::countr_zero(bits)) >> kByteShift;
}

static_assert(SeparatorMarks::kMapped == 2 * 64);

// The separators in text up to its first LF (or in all of it, when
// toLineEnd is false) go into marks; gives where the LF stands, or the
// text's size. A chunk of bytes is looked at together, and its separators
// are marked in one step: the fields of a line are short, so that a search
// call, or a store, for each separator would cost more than the bytes
// between them.
template <bool toLineEnd>
size_t MarkSeparators(std::string_view text, char separator,
                      SeparatorMarks& marks) {
  marks.bits = {};
  marks.text = text;
  marks.separator = separator;
  size_t beyond = 0;  // past the mapped bytes
  // The chunk's separators at offset from, one bit a byte.
  auto markChunk = [&](uint64_t found, size_t from) {
    if (from >= SeparatorMarks::kMapped) {
      beyond += CountBits(found);
      return;
    }
    if constexpr (kByteShift == 0) {
      marks.bits[from / 64] |= found << (from % 64);
    } else {
      for (; found != 0; found &= found - 1) {
        const size_t at = from + OffsetOf(found);
        if (at < SeparatorMarks::kMapped) {
          marks.bits[at / 64] |= uint64_t{1} << (at % 64);
        }
      }
    }
  };
  const char* bytes = text.data();
  const size_t size = text.size();
  size_t i = 0;
  if constexpr (kByteShift == 0 || std::endian::native == std::endian::little) {
    const ChunkPattern lineEnds = PatternOf('\n');
    const ChunkPattern separators = PatternOf(separator);
    for (; i + kChunk <= size; i += kChunk) {
      Chunk chunk(bytes + i);
      uint64_t lineEnd = toLineEnd ? chunk.Equal(lineEnds) : 0;
      uint64_t found = chunk.Equal(separators);
      // Only the separators before the LF.
      if (lineEnd != 0) found &= (lineEnd & (0 - lineEnd)) - 1;
      if (found != 0) markChunk(found, i);
      if (lineEnd != 0) {
        i += OffsetOf(lineEnd);
        break;
      }
    }
  }
  for (; i < size && !(toLineEnd && bytes[i] == '\n'); ++i) {
    if (bytes[i] != separator) continue;
    if (i < SeparatorMarks::kMapped) {
      marks.bits[i / 64] |= uint64_t{1} << (i % 64);
    } else {
      ++beyond;
    }
  }
  marks.count = CountBits(marks.bits[0]) +
                (marks.bits[1] != 0 ? CountBits(marks.bits[1]) : 0) + beyond;
  marks.text = text.substr(0, i);
  return i;
}

}  // namespace

uint32_t SeparatorMarks::At(size_t index) const {
  constexpr size_t kWords = kMapped / 64;
  // The last one, in a line whose every byte has its bit: the highest bit.
  if (index + 1 == count && text.size() <= kMapped) {
    for (size_t w = kWords; w-- > 0;) {
      if (bits[w] != 0) {
        return static_cast<uint32_t>(
            64 * w + 64 - static_cast<size_t>(std::countl_zero(bits[w])));
      }
    }
  }
  for (size_t w = 0; w < kWords; ++w) {
    uint64_t word = bits[w];
    const size_t here = CountBits(word);
    if (index >= here) {
      index -= here;
      continue;
    }
    for (; index > 0; --index) word &= word - 1;
    return static_cast<uint32_t>(
        64 * w + static_cast<size_t>(std::countr_zero(word)) + 1);
  }
  for (size_t at = kMapped; at < text.size(); ++at) {
    if (text[at] == separator && index-- == 0) {
      return static_cast<uint32_t>(at + 1);
    }
  }
  return 0;  // not reached: the line holds count of them
}

SeparatorMarks FindSeparators(std::string_view line, char separator) {
  SeparatorMarks marks;
  MarkSeparators<false>(line, separator, marks);
  return marks;
}

bool LineSplitter::NextMarked(std::string_view& line, char separator,
                              SeparatorMarks& marks) {
  if (rest_.empty()) return false;
  size_t end = MarkSeparators<true>(rest_, separator, marks);
  line = rest_.substr(0, end);
  if (end == rest_.size()) {
    rest_ = {};
    return true;
  }
  rest_.remove_prefix(end + 1);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return true;
}

struct LineWriter::Buffer {
  std::unique_ptr<char[]> bytes;
  size_t size;
};

namespace {

constexpr size_t kWriteBuffer = 64 * 1024;

// The buffer the last writer left, for the next one to take. Should two
// writers be open at once, the second makes a buffer of its own.
class SpareBuffer {
 public:
  ~SpareBuffer() { delete held_.exchange(nullptr); }
  LineWriter::Buffer* Take() { return held_.exchange(nullptr); }
  void Give(LineWriter::Buffer* buffer) { delete held_.exchange(buffer); }

 private:
  std::atomic<LineWriter::Buffer*> held_{nullptr};
};

SpareBuffer& Spare() {
  static SpareBuffer spare;
  return spare;
}

}  // namespace

LineWriter::LineWriter(Replacement& out, Where where)
    : out_(out), where_(where), buffer_(Spare().Take()) {
  if (!buffer_) {
    buffer_ = std::make_unique<Buffer>(Buffer{
        std::make_unique_for_overwrite<char[]>(kWriteBuffer), kWriteBuffer});
  }
  start_ = at_ = buffer_->bytes.get();
  end_ = start_ + buffer_->size;
}

LineWriter::~LineWriter() { Spare().Give(buffer_.release()); }

void LineWriter::Line(std::string_view text) {
  char* at = Room(text.size());
  // An empty view may have no data at all.
  if (!text.empty()) std::memcpy(at, text.data(), text.size());
  EndLine(at + text.size());
}

void LineWriter::MakeRoom(size_t size) {
  Flush();
  if (size <= buffer_->size) return;
  buffer_->bytes = std::make_unique_for_overwrite<char[]>(size);
  buffer_->size = size;
  start_ = at_ = buffer_->bytes.get();
  end_ = start_ + size;
}

void LineWriter::Flush() {
  if (at_ == start_) return;
  out_.Write(std::string_view(start_, static_cast<size_t>(at_ - start_)),
             where_);
  at_ = start_;
}

}  // namespace mq
