/*
 * Builds and throws the failures of the program and gives the texts for reporting them. Both forms
 * of Fail leave heldElsewhere false and notes empty, so code that needs either has to set it on
 * the Failure itself.
 */
#include "doorlib/failure.h"

namespace mq {

std::string NamedFile(const FileRef& file) {
  // With no resolved path there is nothing to add, and empty brackets are avoided.
  if (file.resolved.empty() || file.resolved == file.given) return file.given;
  return file.given + " (" + file.resolved + ")";
}

void Fail(int16_t failureCode, Where where) {
  // The values follow the order of Failure's fields, so reordering the struct means changing this
  // too.
  throw Failure{failureCode, where, {}, false, {}};
}

void Fail(int16_t failureCode, FileRef file, Where where) {
  throw Failure{failureCode, where, std::move(file), false, {}};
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
    // Codes 5, 6, 7 and 51 have names but no case above, so they end here.
    default:
      return "Unknown error.";
  }
}

}  // namespace mq
