// A file descriptor owned for the life of the object, the identity of the
// file it stands for (device and inode), and a read at an offset through
// one (platform/file_input.h).
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "doorlib/file_system.h"
#include "platform/file_input.h"
#include "platform/posix/errors.h"

namespace mq {

class Descriptor {
 public:
  explicit Descriptor(int fd = -1) : fd_(fd) {}
  ~Descriptor() { Reset(); }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  Descriptor(Descriptor&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  Descriptor& operator=(Descriptor&& other) noexcept {
    if (this != &other) {
      Reset(other.fd_);
      other.fd_ = -1;
    }
    return *this;
  }

  int get() const { return fd_; }
  void Reset(int fd = -1) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
  }
  // Closes and reports the close's own failure (a late write error).
  int Close() {
    int result = fd_ >= 0 ? ::close(fd_) : 0;
    fd_ = -1;
    return result;
  }

 private:
  int fd_;
};

inline FileId IdOf(const struct stat& info) {
  return {static_cast<uint64_t>(info.st_dev),
          static_cast<uint64_t>(info.st_ino)};
}

inline size_t ReadAt(int fd, uint64_t at, char* buffer, size_t size,
                     const FileRef& file, Where where) {
  for (;;) {
    ssize_t got = ::pread(fd, buffer, size, static_cast<off_t>(at));
    if (got >= 0) return static_cast<size_t>(got);
    if (errno != EINTR) FailWithErrno(errno, file, where);
  }
}

using PosixInput = FileInput<Descriptor, ReadAt>;

}  // namespace mq
