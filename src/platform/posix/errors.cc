/*
 * Turns errno values into the program's failure codes and throws them, with a note where the cause
 * lies outside the file. FailOpening and FailWriting settle their own cases first and leave the
 * rest to FailWithErrno. The error number comes in as an argument, so system calls made here
 * cannot change what is reported.
 */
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
  // EFBIG counts as a full disk: with SIGXFSZ ignored, a write past the file size limit fails with
  // it.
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
  if (errorNumber == EMFILE || errorNumber == ENFILE) {
    throw Failure::Of(CodeForErrno(errorNumber), file, where)
        .Noting(std::string("The system's limit on open files was reached") +
                (errorNumber == EMFILE ? " for this run (ulimit -n)."
                                       : " for the whole machine."));
  }
  Fail(CodeForErrno(errorNumber), file, where);
}

void FailOpening(int errorNumber, const FileRef& file, Where where) {
  // ENOENT alone does not tell a missing file from a missing folder, so the folder is looked at:
  // for /a/b/c, a failing stat of /a/b gives kPathNotFound.
  struct stat info {};
  if (errorNumber == ENOENT &&
      ::stat(FolderOf(file.resolved).c_str(), &info) != 0) {
    Fail(code::kPathNotFound, file, where);
  }
  FailWithErrno(errorNumber, file, where);
}

void FailWriting(int errorNumber, bool making, const std::string& folder,
                 const FileRef& file, Where where,
                 const struct stat* existing) {
  bool readOnly = errorNumber == EROFS;
  const bool refused = errorNumber == EACCES || errorNumber == EPERM;
  // The owner's write bit must be set, or running as the owner would not help; without it the
  // plain failure is thrown.
  if (!making && refused && existing && existing->st_uid != ::geteuid() &&
      (existing->st_mode & S_IWUSR)) {
    throw Failure::Of(CodeForErrno(errorNumber), file, where)
        .Noting(file.given + " belongs to " + UserNamed(existing->st_uid) +
                ", and " + UserNamed(::geteuid()) +
                ", whom the run is, may not write it: run as its owner, or "
                "make the file the run's user's (chown).");
  }
  // EROFS gets the folder's note whether making or not; EACCES and EPERM only when making. ENOSPC,
  // for one, goes on without it.
  if (!readOnly && !(making && refused)) {
    FailWithErrno(errorNumber, file, where);
  }
  throw Failure::Of(CodeForErrno(errorNumber), file, where)
      .Noting(FolderRefusedNote(folder, UserNamed(::geteuid()), readOnly));
}

}  // namespace mq
