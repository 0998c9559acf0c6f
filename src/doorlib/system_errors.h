// How the system's error numbers become the program's failure codes, the
// same way on every platform: each code stands for a kind of error (no
// such file, no such folder, refused, full, a device's fault, a bad name,
// a bad handle), and each platform lists its own errors of each kind
// (platform/posix/errors.cc, platform/windows/errors.cc). An error no list
// names is "Path/File access error.".
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>

namespace mq {

struct ErrorsOfCode {
  int16_t code;
  std::initializer_list<unsigned long> errors;
};

int16_t CodeForError(unsigned long error,
                     std::span<const ErrorsOfCode> errorsOfCodes);

}  // namespace mq
