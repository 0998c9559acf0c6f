# Linux on 32-bit ARM with hardware floating point (Raspberry Pi OS 32-bit).
# Its C library keeps time_t, off_t and ino_t 32 bits wide unless asked:
# 64 bits make dates past 2038, files past 2 GiB and the inode numbers of
# large file systems work as on every other Linux.
set(MQ_TRIPLET arm-linux-gnueabihf)
set(MQ_PROCESSOR armv7l)
set(MQ_QEMU qemu-arm)
set(MQ_LOADER ld-linux-armhf.so.3)
# GCC's notes that the passing of some standard types changed in GCC 7.1
# concern code built by older compilers, which nothing here links with.
set(CMAKE_C_FLAGS_INIT "-D_FILE_OFFSET_BITS=64 -D_TIME_BITS=64")
set(CMAKE_CXX_FLAGS_INIT "-D_FILE_OFFSET_BITS=64 -D_TIME_BITS=64 -Wno-psabi")
set(MQ_DEB_ARCHITECTURE armhf)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
