#include "platform/posix/errors.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "doorlib/file_notes.h"
#include "doorlib/system_errors.h"
#include "platform/host_paths.h"
#include "platform/posix/accounts.h"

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

void FailWithErrno(int errorNumber, const FileRef& file, Where where) {
  Fail(CodeForErrno(errorNumber), file, where);
}

void FailOpening(int errorNumber, const FileRef& file, Where where) {
  struct stat info {};
  if (errorNumber == ENOENT &&
      ::stat(FolderOf(file.resolved).c_str(), &info) != 0) {
    Fail(code::kPathNotFound, file, where);
  }
  FailWithErrno(errorNumber, file, where);
}

void FailWriting(int errorNumber, bool making, const std::string& folder,
                 const FileRef& file, Where where) {
  bool readOnly = errorNumber == EROFS;
  if (!readOnly &&
      !(making && (errorNumber == EACCES || errorNumber == EPERM))) {
    FailWithErrno(errorNumber, file, where);
  }
  throw Failure::Of(CodeForErrno(errorNumber), file, where)
      .Noting(FolderRefusedNote(folder, UserNamed(::geteuid()), readOnly));
}

}  // namespace mq
