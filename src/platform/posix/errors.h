// The operating system's error numbers (errno) as the program's failure
// codes, by the kinds of doorlib/system_errors.h.
#pragma once

#include <cstdint>

namespace mq {

int16_t CodeForErrno(int errorNumber);

}  // namespace mq
