#include "doorlib/posix_file_system.h"

#include <sys/stat.h>

namespace mq {

PosixFileSystem::PosixFileSystem(DriveMap drives)
    : drives_(std::move(drives)) {}

bool PosixFileSystem::Exists(std::string_view name) {
  std::string path = ResolveDosName(name, drives_);
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace mq
