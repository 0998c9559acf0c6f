# Linux on 64-bit ARM (a Raspberry Pi 3, 4 or 5 on a 64-bit system).
set(MQ_TRIPLET aarch64-linux-gnu)
set(MQ_PROCESSOR aarch64)
set(MQ_QEMU qemu-aarch64)
set(MQ_LOADER ld-linux-aarch64.so.1)
set(MQ_DEB_ARCHITECTURE arm64)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
