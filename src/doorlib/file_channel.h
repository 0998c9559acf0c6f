// The one file channel every file of the program goes through: at most one
// file is open at a time, and opening a file first closes what the channel
// holds.
//
// Reading: a whole-line read takes everything up to the line end (CR LF, or
// a lone LF from a file edited elsewhere) and uses the line end up; a field
// read skips leading blanks, takes the characters up to the next comma or
// the line end, and uses that up. Either at the end of the file is "Input
// past end of file.". Every other byte passes unchanged.
//
// Writing replaces the file whole, crash-safe (see file_system.h): lines
// written end in CR LF, and nothing reaches the file's name until Close.
// A channel destroyed while writing (a failure on the way) leaves the file
// as it was.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "doorlib/failure.h"
#include "doorlib/file_system.h"

namespace mq {

class FileChannel {
 public:
  explicit FileChannel(FileSystem& files);
  FileChannel(const FileChannel&) = delete;
  FileChannel& operator=(const FileChannel&) = delete;

  void OpenForRead(const std::string& name,
                   SourceLine where = __builtin_LINE());
  void OpenForWrite(const std::string& name,
                    SourceLine where = __builtin_LINE());
  // Locks the whole file open for writing.
  void Lock(SourceLine where = __builtin_LINE());
  // A file being written is put in place complete, then its lock released.
  void Close(SourceLine where = __builtin_LINE());

  std::string ReadLine(SourceLine where = __builtin_LINE());
  std::string ReadField(SourceLine where = __builtin_LINE());
  // The rest of the file, or nullopt when it holds more than limit bytes.
  std::optional<std::string> ReadRest(size_t limit,
                                      SourceLine where = __builtin_LINE());

  void WriteLine(std::string_view text, SourceLine where = __builtin_LINE());

  // Deletes a file (closing the channel first).
  void Delete(const std::string& name, SourceLine where = __builtin_LINE());

 private:
  // Makes at least one unread byte available; false at the end of the file.
  bool Fill();
  void Flush();
  [[noreturn]] void NotOpen(SourceLine where) const;

  FileSystem& files_;
  std::unique_ptr<InputFile> input_;
  std::unique_ptr<Replacement> output_;
  std::string buffer_;  // read ahead, or written and not yet passed on
  size_t next_ = 0;     // first unread byte of buffer_
};

}  // namespace mq
