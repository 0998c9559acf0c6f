#include "doorlib/failure.h"

#include <cerrno>

namespace mq {

void Fail(int16_t failureCode, SourceLine where) {
  throw Failure{failureCode, where};
}

std::string_view FailureMessage(int16_t failureCode) {
  switch (failureCode) {
    case code::kFileNotFound:
      return "File not found.";
    case code::kBadFileMode:
      return "Bad file mode or file not open.";
    case code::kDeviceIo:
      return "Comm Port I/O Error.";
    case code::kDiskFull:
      return "Disk is full!";
    case code::kInputPastEnd:
      return "Input past end of file.";
    case code::kBadRecordNumber:
      return "Bad record number.";
    case code::kBadFileName:
      return "Bad file name specified.";
    case code::kPermissionDenied:
      return "Permission denied.";
    case code::kPathFileAccess:
      return "Path/File access error.";
    case code::kPathNotFound:
      return "Path not found.";
    default:
      return "Unknown error.";
  }
}

// The one table from the operating system's errors to the program's codes.
// Anything not named here is a file access error.
int16_t CodeForErrno(int errorNumber) {
  switch (errorNumber) {
    case ENOENT:
      return code::kFileNotFound;
    case ENOTDIR:
      return code::kPathNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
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
