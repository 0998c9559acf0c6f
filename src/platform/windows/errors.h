// Windows's error numbers (GetLastError) as the program's failure codes, by
// the kinds of doorlib/system_errors.h: the same codes the POSIX build
// gives for the like errno; and the failures the Windows layer reports
// with them.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "doorlib/failure.h"

namespace mq {

int16_t CodeForWin32Error(unsigned long error);

[[noreturn]] void FailWithError(DWORD error, const FileRef& file, Where where);
[[noreturn]] void FailWithLastError(const FileRef& file, Where where);
// Another process's handle is in the way: a lock, or a handle without
// delete sharing that refuses a rename. The same operation may succeed a
// little later.
[[noreturn]] void FailHeldElsewhere(const FileRef& file, Where where);
// The new file could not be made in folder. Where the folder refused it,
// that is the folder's doing, not the file's, and the report says so.
[[noreturn]] void FailMaking(DWORD error, const std::wstring& folder,
                             const FileRef& file, Where where);

bool IsMissing(DWORD error);
bool IsRefusedByAHandle(DWORD error);
// Something has the name (a file or a folder), or it cannot be told.
bool NameTaken(const std::wstring& path);
// Refuses a folder, a device or a pipe in a file's place; passes a name
// that nothing has.
void RefuseIfNotRegular(const std::wstring& path, const FileRef& file,
                        Where where);

}  // namespace mq
