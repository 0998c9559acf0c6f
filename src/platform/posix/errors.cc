/*
 * Turns errno values into failure codes, with several sharing one code where they call for the
 * same message.
 */
#include "platform/posix/errors.h"

#include <cerrno>

#include "doorlib/failure.h"

namespace mq {

int16_t CodeForErrno(int errorNumber) {
  switch (errorNumber) {
    case ENOENT:
      return code::kFileNotFound;
    case ENOTDIR:
      return code::kPathNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
    // A lock attempt that does not wait fails with EAGAIN or EACCES while another process holds
    // the file.
    case EAGAIN:
    case EBUSY:
    case ETXTBSY:
      return code::kPermissionDenied;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return code::kDiskFull;
    case EIO:
      return code::kDeviceIo;
    case ENAMETOOLONG:
    case EINVAL:
    case EILSEQ:
      return code::kBadFileName;
    case EBADF:
      return code::kBadFileMode;
    default:
      return code::kPathFileAccess;
  }
}

}  // namespace mq
