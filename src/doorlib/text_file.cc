#include "doorlib/text_file.h"

#include <algorithm>
#include <atomic>
#include <cstring>

namespace mq {
namespace {

constexpr size_t kBlock = 256 * 1024;
// Room for a score file of the largest entry count with lines of a hundred
// and more characters, reserved before the first read: room that is never
// written costs no memory, and a text that stays inside it is never moved
// to a larger buffer, which would touch every page of it again.
constexpr size_t kReadRoom = 4 * 1024 * 1024;
// Reads start small and double, so that a small file zero-fills little
// room past its end.
constexpr size_t kFirstRead = 16 * 1024;

}  // namespace

std::string ReadAll(InputFile& input, size_t longestLine, const FileRef& file,
                    Where where) {
  // A CR before the line's LF is the line end's, not the line's.
  const size_t longestRun = longestLine + 1;
  std::string bytes;
  size_t lineStart = 0;  // where the line being read began
  bytes.reserve(kReadRoom);
  for (size_t block = kFirstRead;; block = std::min(2 * block, kBlock)) {
    size_t have = bytes.size();
    bytes.resize(have + block);
    size_t got = input.Read(bytes.data() + have, block, where);
    bytes.resize(have + got);
    for (size_t at = have;; ++at) {
      const void* end = std::memchr(bytes.data() + at, '\n', bytes.size() - at);
      size_t next =
          end ? static_cast<const char*>(end) - bytes.data() : bytes.size();
      if (next - lineStart > longestRun) {
        Fail(code::kBadRecordNumber, file, where);
      }
      if (!end) break;
      at = next;
      lineStart = next + 1;
    }
    if (got == 0) return bytes;
  }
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
