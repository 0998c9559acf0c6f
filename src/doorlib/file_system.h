// The operating system's file services as the program uses them, under DOS
// file names. PosixFileSystem is the real layer; tests use MemoryFileSystem.
// Every operation that fails throws a Failure with the code of the error.
#pragma once

#include <string_view>

namespace mq {

class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // True when a regular file of that name exists.
  virtual bool Exists(std::string_view name) = 0;
};

}  // namespace mq
