// Windows's error numbers (GetLastError) as the program's failure codes,
// the same codes the POSIX build gives for the like errno.
#pragma once

#include <cstdint>

namespace mq {

// 2 53; 3, 15, 267 76; 5, 19, 32, 33, 170 70; 39, 112, 223, 1816 61;
// 21, 23, 29, 30, 31, 1117 57; 87, 123, 161, 206, 1113 64; 6 54;
// anything else 75.
int16_t CodeForWin32Error(unsigned long error);

}  // namespace mq
