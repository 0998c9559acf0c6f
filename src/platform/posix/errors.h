// The operating system's error numbers as the program's failure codes.
#pragma once

#include <cstdint>

namespace mq {

// ENOENT 53; ENOTDIR 76; EACCES, EPERM, EROFS, EAGAIN, EBUSY, ETXTBSY 70;
// ENOSPC, EDQUOT, EFBIG 61; EIO 57; ENAMETOOLONG, EINVAL, EILSEQ 64;
// EBADF 54; anything else 75.
int16_t CodeForErrno(int errorNumber);

}  // namespace mq
