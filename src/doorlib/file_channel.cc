/*
 * Turns line, field and rest-of-file calls into block reads and writes on the file system's
 * streams. One buffer_ serves both directions: Fill loads it for the read calls, while WriteLine
 * collects text in it until Flush passes it on. Both opens and Delete go through Close, which
 * commits pending output and empties the buffer. File-system calls run inside At, so a failure
 * reports the caller's line.
 */
#include "doorlib/file_channel.h"

namespace mq {
namespace {

constexpr size_t kChunk = 64 * 1024;

// Runs a file-system call; a failure it raises is stamped with the line of
// the program's own operation.
template <typename Op>
auto At(SourceLine where, Op op) {
  try {
    return op();
  } catch (Failure& failure) {
    failure.line = where;
    throw;
  }
}

}  // namespace

FileChannel::FileChannel(FileSystem& files) : files_(files) {}

void FileChannel::OpenForRead(const std::string& name, SourceLine where) {
  Close(where);
  input_ = At(where, [&] { return files_.OpenRead(name); });
}

void FileChannel::OpenForWrite(const std::string& name, SourceLine where) {
  Close(where);
  output_ = At(where, [&] { return files_.OpenReplace(name); });
}

void FileChannel::Lock(SourceLine where) {
  if (!output_) NotOpen(where);
  At(where, [&] { output_->Lock(); });
}

void FileChannel::Close(SourceLine where) {
  if (output_) {
    At(where, [&] {
      Flush();
      output_->Commit();
    });
  }
  output_.reset();
  input_.reset();
  // Read-ahead shares buffer_ with output, so bytes left here would be written into the next file.
  buffer_.clear();
  next_ = 0;
}

bool FileChannel::Fill() {
  if (next_ < buffer_.size()) return true;
  buffer_.resize(kChunk);
  size_t got = input_->Read(buffer_.data(), buffer_.size());
  // Trimmed to what was read, so searches never see filler bytes; at the end of the file buffer_
  // is left empty.
  buffer_.resize(got);
  next_ = 0;
  return got > 0;
}

std::string FileChannel::ReadLine(SourceLine where) {
  if (!input_) NotOpen(where);
  return At(where, [&] {
    // Tells the end of the file from an empty line, which returns an empty string.
    if (!Fill()) Fail(code::kInputPastEnd);
    std::string line;
    while (Fill()) {
      size_t end = buffer_.find('\n', next_);
      if (end == std::string::npos) {
        line.append(buffer_, next_, std::string::npos);
        next_ = buffer_.size();
        continue;
      }
      line.append(buffer_, next_, end - next_);
      next_ = end + 1;
      // Tested on the joined line, since a CR and its LF can fall in different chunks.
      if (!line.empty() && line.back() == '\r') line.pop_back();
      return line;
    }
    return line;  // the last line, without a line end
  });
}

std::string FileChannel::ReadField(SourceLine where) {
  if (!input_) NotOpen(where);
  return At(where, [&] {
    if (!Fill()) Fail(code::kInputPastEnd);
    while (Fill() && buffer_[next_] == ' ') ++next_;
    std::string field;
    while (Fill()) {
      char c = buffer_[next_++];
      if (c == ',' || c == '\n') break;
      field += c;
    }
    if (!field.empty() && field.back() == '\r') field.pop_back();
    return field;
  });
}

std::optional<std::string> FileChannel::ReadRest(size_t limit,
                                                 SourceLine where) {
  if (!input_) NotOpen(where);
  return At(where, [&]() -> std::optional<std::string> {
    std::string rest;
    while (Fill()) {
      rest.append(buffer_, next_, std::string::npos);
      next_ = buffer_.size();
      // Exactly limit bytes pass; reading stops at the first chunk that takes the total past it.
      if (rest.size() > limit) return std::nullopt;
    }
    return rest;
  });
}

void FileChannel::WriteLine(std::string_view text, SourceLine where) {
  if (!output_) NotOpen(where);
  buffer_ += text;
  buffer_ += "\r\n";
  // Tested after the line end is added, so a block passed on ends with a whole line and can be
  // longer than kChunk.
  if (buffer_.size() >= kChunk) At(where, [&] { Flush(); });
}

void FileChannel::Flush() {
  if (buffer_.empty()) return;
  output_->Write(buffer_);
  buffer_.clear();
}

void FileChannel::Delete(const std::string& name, SourceLine where) {
  Close(where);
  At(where, [&] { files_.Remove(name); });
}

void FileChannel::NotOpen(SourceLine where) const {
  Fail(code::kBadFileMode, where);
}

}  // namespace mq
