// The operating system's error numbers (errno) as the program's failure
// codes, by the kinds of doorlib/system_errors.h, and the failures the
// POSIX layer reports with them.
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <string>

#include "doorlib/failure.h"

namespace mq {

int16_t CodeForErrno(int errorNumber);

// The failure of the error's code; where the run has no file descriptor
// left (EMFILE, ENFILE), with a note saying so, since the file is not at
// fault.
[[noreturn]] void FailWithErrno(int errorNumber, const FileRef& file,
                                Where where);
// A file named by its path that could not be opened: ENOENT where a folder
// of the path is missing is "Path not found.".
[[noreturn]] void FailOpening(int errorNumber, const FileRef& file,
                              Where where);
// A file that could not be opened for writing, or whose new file could not
// be made (making) in its folder. Where the folder refused the new file (no
// permission to write there), or its file system is read-only, the file is
// not at fault: the report names the folder and the user the run acts as.
// A file another user owns and may write, and this one may not (existing:
// the file's facts, where it is there), is named with both users.
[[noreturn]] void FailWriting(int errorNumber, bool making,
                              const std::string& folder, const FileRef& file,
                              Where where,
                              const struct stat* existing = nullptr);

}  // namespace mq
