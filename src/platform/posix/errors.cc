#include "platform/posix/errors.h"

#include <cerrno>

#include "doorlib/failure.h"
#include "doorlib/system_errors.h"

namespace mq {

int16_t CodeForErrno(int errorNumber) {
  static const ErrorsOfCode kErrors[] = {
      {code::kFileNotFound, {ENOENT}},
      {code::kPathNotFound, {ENOTDIR}},
      {code::kPermissionDenied, {EACCES, EPERM, EROFS, EAGAIN, EBUSY, ETXTBSY}},
      {code::kDiskFull, {ENOSPC, EDQUOT, EFBIG}},
      {code::kDeviceIo, {EIO}},
      {code::kBadFileName, {ENAMETOOLONG, EINVAL, EILSEQ}},
      {code::kBadFileMode, {EBADF}},
  };
  return CodeForError(static_cast<unsigned long>(errorNumber), kErrors);
}

}  // namespace mq
