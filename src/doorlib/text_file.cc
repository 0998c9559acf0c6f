#include "doorlib/text_file.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

namespace mq {
namespace {

constexpr size_t kBlock = 256 * 1024;
// Room for a score file of the largest entry count with lines of a hundred
// and more characters, taken before the first read: room that is never
// written costs no memory, and a text that stays inside it is never moved.
constexpr size_t kReadRoom = 4 * 1024 * 1024;
// Reads start small and double, so that the first lines of a file (a
// header that refuses the rest) come in with little read past them.
constexpr size_t kFirstRead = 16 * 1024;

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
      data_(Allocated(nullptr, kReadRoom)),
      capacity_(kReadRoom),
      block_(kFirstRead) {}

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
  block_ = std::min(2 * block_, kBlock);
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

LineWriter::LineWriter(Replacement& out, Where where)
    : out_(out), where_(where) {
  buffer_.reserve(kBlock + 4096);
}

void LineWriter::Line(std::string_view text) {
  buffer_ += text;
  EndLine();
}

void LineWriter::EndLine() {
  buffer_ += "\r\n";
  if (buffer_.size() >= kBlock) Flush();
}

void LineWriter::Flush() {
  if (buffer_.empty()) return;
  out_.Write(buffer_, where_);
  buffer_.clear();
}

}  // namespace mq
