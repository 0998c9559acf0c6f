// The operating system's file services as the program uses them, under DOS
// file names. PosixFileSystem is the real layer; tests use MemoryFileSystem.
// Every operation that fails throws a Failure with the code of the error.
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

namespace mq {

// A file open for reading.
class InputFile {
 public:
  virtual ~InputFile() = default;
  // Up to size bytes into buffer; 0 at the end of the file.
  virtual size_t Read(char* buffer, size_t size) = 0;
};

// A file being replaced. Nothing reaches the file's name until Commit: the
// bytes go to a temporary file beside it, and Commit puts the complete file
// in place. An uncommitted replacement that is destroyed removes what it
// made and leaves the file exactly as it was.
class Replacement {
 public:
  virtual ~Replacement() = default;
  // A whole-file write lock on the file being replaced, held until the
  // replacement is in place. Another holder is "Permission denied.".
  virtual void Lock() = 0;
  virtual void Write(std::string_view bytes) = 0;
  // Flushed to disk, put in place, the folder flushed; then the lock goes.
  virtual void Commit() = 0;
};

enum class Removal { kRemoved, kMissing, kRefused, kFailed };

class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // True when a regular file of that name exists.
  virtual bool Exists(std::string_view name) = 0;
  virtual std::unique_ptr<InputFile> OpenRead(std::string_view name) = 0;
  // Begins replacing the file (creating it if it is missing).
  virtual std::unique_ptr<Replacement> OpenReplace(std::string_view name) = 0;
  virtual void Remove(std::string_view name) = 0;

  // Deletes a file that outside input names (a player's own file): only a
  // regular file, and only inside the current folder's tree or a mapped
  // drive (no "..", no absolute path, no link leading out). Never throws.
  virtual Removal RemoveContained(std::string_view name) = 0;

  // True when both names stand for one existing file. Never throws.
  virtual bool SameFile(std::string_view a, std::string_view b) = 0;
};

}  // namespace mq
