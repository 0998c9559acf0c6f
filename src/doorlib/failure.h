// Failures: the one way any operation of the program reports that it could
// not do its work. A failing operation throws a Failure carrying its code,
// the place in the source of the operation that failed and the file it
// concerns; nothing absorbs it but the lock retry (retry.h), and the top of
// the run reports it (frame/report.h) and ends with the code as its status.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace mq {

// A place in the program's source. Operations that can fail take one as
// their last argument, defaulting to Where::Here(), which then stands for
// the place they were called from.
//
// __builtin_FILE and __builtin_LINE stand where std::source_location would:
// clang 14 with libstdc++ 12 (the sanitizer build's compiler on Debian 12)
// cannot compile std::source_location::current(), so the "modern" form
// breaks that build.
struct Where {
  const char* file = "";
  unsigned line = 0;

  static constexpr Where Here(const char* file = __builtin_FILE(),
                              unsigned line = __builtin_LINE()) {
    return {file, line};
  }
};

// The codes the program reports. A code without a message of its own is
// reported as "Unknown error.".
namespace code {
inline constexpr int16_t kIllegalFunctionCall = 5;  // a text cut too short
inline constexpr int16_t kOverflow = 6;             // a number past 16 bits
inline constexpr int16_t kOutOfMemory = 7;
inline constexpr int16_t kFileNotFound = 53;
inline constexpr int16_t kBadFileMode = 54;
inline constexpr int16_t kDeviceIo = 57;
inline constexpr int16_t kDiskFull = 61;
inline constexpr int16_t kInputPastEnd = 62;
inline constexpr int16_t kBadRecordNumber = 63;
inline constexpr int16_t kBadFileName = 64;
inline constexpr int16_t kPermissionDenied = 70;
inline constexpr int16_t kPathFileAccess = 75;
inline constexpr int16_t kPathNotFound = 76;
inline constexpr int16_t kInternalError = 51;
}  // namespace code

// A file as the user named it (on the command line, in the score file or in
// a setting) and the path it stands for on this machine.
struct FileRef {
  std::string given;
  std::string resolved;
};

struct Failure {
  int16_t code = 0;
  Where where;
  FileRef file;  // empty when the failure concerns no file
  // Another process holds the file (a refused lock): the same operation may
  // succeed a little later.
  bool heldElsewhere = false;
  // Lines the report adds after its own, saying what was already done.
  std::vector<std::string> notes;

  // A failure of the code, about the file (none when it is empty).
  static Failure Of(int16_t failureCode, FileRef file = {},
                    Where where = Where::Here());
  // One because another process holds the file (a refused lock, a rename
  // another's handle refuses): the same operation may succeed later.
  static Failure HeldElsewhere(int16_t failureCode, FileRef file,
                               Where where = Where::Here());
  // The same failure with one more note, to be thrown at once:
  //   throw Failure::Of(code, file, where).Noting("...");
  Failure Noting(std::string note) &&;
};

// "NAME (PATH)", or the name alone where the two are the same.
std::string NamedFile(const FileRef& file);

[[noreturn]] void Fail(int16_t failureCode, Where where = Where::Here());
[[noreturn]] void Fail(int16_t failureCode, FileRef file,
                       Where where = Where::Here());

// The report message of a code, word for word.
std::string_view FailureMessage(int16_t failureCode);

}  // namespace mq
