// The real file layer: DOS names (dos_names.h) over POSIX files.
#pragma once

#include "doorlib/dos_names.h"
#include "doorlib/file_system.h"

namespace mq {

class PosixFileSystem : public FileSystem {
 public:
  explicit PosixFileSystem(DriveMap drives);

  bool Exists(std::string_view name) override;

 private:
  DriveMap drives_;
};

}  // namespace mq
