/*
 * Turns Win32 error numbers into the program's failure codes and throws them with the file and the
 * place they concern. Most failures pass through FailWithError; FailMaking may add a note about
 * the folder. Several functions here read GetLastError, so they must run before another system
 * call can replace its value.
 */
#include "platform/windows/errors.h"

#include "doorlib/file_notes.h"
#include "doorlib/system_errors.h"
#include "platform/host_paths.h"
#include "platform/windows/file_access.h"
#include "platform/windows/handle.h"
#include "platform/windows/system_paths.h"
#include "platform/windows/wide_text.h"

namespace mq {

int16_t CodeForWin32Error(unsigned long error) {
  // Different errors share a code: a sharing violation and a refused access both become
  // kPermissionDenied. A caller that must tell them apart has to test the number first.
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

void FailWithError(DWORD error, const FileRef& file, Where where) {
  Fail(CodeForWin32Error(error), file, where);
}

void FailWithLastError(const FileRef& file, Where where) {
  FailWithError(::GetLastError(), file, where);
}

void FailHeldElsewhere(const FileRef& file, Where where) {
  throw Failure::HeldElsewhere(code::kPermissionDenied, file, where);
}

void FailMaking(DWORD error, const std::wstring& folder, const FileRef& file,
                Where where) {
  if (error == ERROR_PATH_NOT_FOUND) {
    // The first folder on the way that is not there.
    std::wstring missing = folder;
    // Climbs while the parent is missing too. With only C:\a there, C:\a\b\c leads to C:\a\b. The
    // walk also ends where FolderOf gives back the same path.
    for (std::wstring up = FolderOf(folder); up != missing && !NameTaken(up);
         up = FolderOf(up)) {
      missing = up;
    }
    // If the folder has appeared meanwhile, no note is made and the plain failure below is thrown.
    if (!NameTaken(missing)) {
      throw Failure::Of(CodeForWin32Error(error), file, where)
          .Noting(MissingFolderNote(Narrow(ShownPath(missing))));
    }
  }
  if (error != ERROR_ACCESS_DENIED && error != ERROR_WRITE_PROTECT) {
    FailWithError(error, file, where);
  }
  throw Failure::Of(CodeForWin32Error(error), file, where)
      .Noting(FolderRefusedNote(Narrow(ShownPath(folder)), ThisUser(),
                                error == ERROR_WRITE_PROTECT));
}

bool IsMissing(DWORD error) {
  return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

bool IsRefusedByAHandle(DWORD error) {
  return error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION;
}

bool NameTaken(const std::wstring& path) {
  // GetLastError counts only after the lookup has failed. An error such as a refused access reads
  // as taken.
  return ::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES ||
         !IsMissing(::GetLastError());
}

void RefuseIfNotRegular(const std::wstring& path, const FileRef& file,
                        Where where) {
  std::optional<FileFacts> facts = FactsOfPath(path);
  if (facts && (!facts->onDisk || facts->IsFolder())) {
    Fail(code::kPathFileAccess, file, where);
  }
  // Relies on FactsOfPath leaving its error in GetLastError, so no system call may come between.
  if (!facts && !IsMissing(::GetLastError())) FailWithLastError(file, where);
}

}  // namespace mq
