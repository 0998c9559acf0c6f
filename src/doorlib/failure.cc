/*
 * Builds and throws the failures that operations report, and holds the message text for their
 * codes. Both Fail forms go through Failure::Of, and HeldElsewhere adds its flag to what Of
 * returns. The caller's place is handed along at each step, so a report names the operation that
 * failed.
 */
#include "doorlib/failure.h"

namespace mq {

std::string NamedFile(const FileRef& file) {
  if (file.resolved.empty() || file.resolved == file.given) return file.given;
  return file.given + " (" + file.resolved + ")";
}

Failure Failure::Of(int16_t failureCode, FileRef file, Where where) {
  Failure failure;
  failure.code = failureCode;
  failure.where = where;
  failure.file = std::move(file);
  return failure;
}

Failure Failure::HeldElsewhere(int16_t failureCode, FileRef file, Where where) {
  // Passing where on is needed: left out, its default would record this line instead of the
  // caller's.
  Failure failure = Of(failureCode, std::move(file), where);
  failure.heldElsewhere = true;
  return failure;
}

Failure Failure::Noting(std::string note) && {
  // Noting works on a temporary and moves it out, so notes can be chained within a throw
  // expression.
  notes.push_back(std::move(note));
  return std::move(*this);
}

void Fail(int16_t failureCode, Where where) {
  throw Failure::Of(failureCode, {}, where);
}

void Fail(int16_t failureCode, FileRef file, Where where) {
  throw Failure::Of(failureCode, std::move(file), where);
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
      // Codes 5, 6, 7 and 51 have constants but no case above, so they end here.
      return "Unknown error.";
  }
}

}  // namespace mq
