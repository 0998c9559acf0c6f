/*
 * Sorts the many Win32 errors into a few failure codes, keeping no state and not calling
 * GetLastError itself, so a caller must fetch the error before another system call replaces it.
 */
#include "platform/windows/errors.h"

#include <windows.h>

#include "doorlib/failure.h"

namespace mq {

int16_t CodeForWin32Error(unsigned long error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
      return code::kFileNotFound;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_DIRECTORY:  // a file where a folder should be
      return code::kPathNotFound;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
    // A file held by another process gets the same code as a refused one; file_system.cc sets
    // heldElsewhere where the difference matters.
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_BUSY:
      return code::kPermissionDenied;
    case ERROR_HANDLE_DISK_FULL:
    case ERROR_DISK_FULL:
    case ERROR_FILE_TOO_LARGE:
    case ERROR_NOT_ENOUGH_QUOTA:
      return code::kDiskFull;
    case ERROR_NOT_READY:
    case ERROR_CRC:
    case ERROR_WRITE_FAULT:
    case ERROR_READ_FAULT:
    case ERROR_GEN_FAILURE:
    case ERROR_IO_DEVICE:
      return code::kDeviceIo;
    case ERROR_INVALID_PARAMETER:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_FILENAME_EXCED_RANGE:
    case ERROR_NO_UNICODE_TRANSLATION:
      return code::kBadFileName;
    case ERROR_INVALID_HANDLE:
      return code::kBadFileMode;
    // ERROR_SUCCESS lands here too and comes out as a failure, so callers must rule out success
    // first.
    default:
      return code::kPathFileAccess;
  }
}

}  // namespace mq
