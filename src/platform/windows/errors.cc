#include "platform/windows/errors.h"

#include <windows.h>

#include "doorlib/failure.h"
#include "doorlib/system_errors.h"

namespace mq {

int16_t CodeForWin32Error(unsigned long error) {
  static const ErrorsOfCode kErrors[] = {
      {code::kFileNotFound, {ERROR_FILE_NOT_FOUND}},
      // ERROR_DIRECTORY: a file where a folder should be.
      {code::kPathNotFound,
       {ERROR_PATH_NOT_FOUND, ERROR_INVALID_DRIVE, ERROR_DIRECTORY}},
      {code::kPermissionDenied,
       {ERROR_ACCESS_DENIED, ERROR_WRITE_PROTECT, ERROR_SHARING_VIOLATION,
        ERROR_LOCK_VIOLATION, ERROR_BUSY}},
      {code::kDiskFull,
       {ERROR_HANDLE_DISK_FULL, ERROR_DISK_FULL, ERROR_FILE_TOO_LARGE,
        ERROR_NOT_ENOUGH_QUOTA}},
      {code::kDeviceIo,
       {ERROR_NOT_READY, ERROR_CRC, ERROR_WRITE_FAULT, ERROR_READ_FAULT,
        ERROR_GEN_FAILURE, ERROR_IO_DEVICE}},
      {code::kBadFileName,
       {ERROR_INVALID_PARAMETER, ERROR_INVALID_NAME, ERROR_BAD_PATHNAME,
        ERROR_FILENAME_EXCED_RANGE, ERROR_NO_UNICODE_TRANSLATION}},
      {code::kBadFileMode, {ERROR_INVALID_HANDLE}},
  };
  return CodeForError(error, kErrors);
}

}  // namespace mq
