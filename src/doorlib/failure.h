// Failures: the one way any operation of the program reports that it could
// not do its work. A failing operation throws a Failure carrying a code and
// the source line it failed at; the error handler decides whether the code is
// absorbed (see error_handler.h) or reported at the top of the run.
#pragma once

#include <cstdint>
#include <string_view>

namespace mq {

// The source line a failing operation is written on. Functions that can fail
// take it as a last argument defaulting to __builtin_LINE(), which gives the
// line of their caller.
using SourceLine = uint_least32_t;

// The codes the program reports. Any code without a message of its own is
// reported as "Unknown error.".
namespace code {
inline constexpr int16_t kIllegalFunctionCall = 5;  // e.g. a text cut too short
inline constexpr int16_t kOverflow = 6;             // number outside 16 bits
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
}  // namespace code

struct Failure {
  int16_t code;
  // Source line of the operation that failed, shown in the report.
  SourceLine line;
};

[[noreturn]] void Fail(int16_t failureCode,
                       SourceLine where = __builtin_LINE());

// The report message of a code, word for word.
std::string_view FailureMessage(int16_t failureCode);

// The code an operating-system error number maps to (see the table in
// failure.cc and the README).
int16_t CodeForErrno(int errorNumber);

}  // namespace mq
