// Windows's error numbers (GetLastError) as the program's failure codes, by
// the kinds of doorlib/system_errors.h: the same codes the POSIX build
// gives for the like errno.
#pragma once

#include <cstdint>

namespace mq {

int16_t CodeForWin32Error(unsigned long error);

}  // namespace mq
