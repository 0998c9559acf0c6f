# Cross-compiling for Linux on another processor with Debian's cross
# compilers (g++-TRIPLET), the C library of the cross sysroot /usr/TRIPLET.
# Included by the toolchain file of each processor, which sets MQ_TRIPLET,
# MQ_PROCESSOR, MQ_QEMU, MQ_LOADER (the sysroot's dynamic loader) and
# MQ_DEB_ARCHITECTURE (the package's) first. The tests run under
# qemu-user, since the machine that builds need not run ARM programs by
# itself (binfmt_misc): qemu runs the sysroot's dynamic loader, which loads
# the program and its libraries from the sysroot. (qemu's own -L would
# also take every absolute path the program opens to the sysroot first, so
# that "/" would be the sysroot's.)
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ${MQ_PROCESSOR})

set(CMAKE_C_COMPILER ${MQ_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${MQ_TRIPLET}-g++)
set(CMAKE_FIND_ROOT_PATH /usr/${MQ_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# Where the package's dependencies are looked up (cmake/package.cmake).
set(MQ_CROSS_LIBRARY_DIR /usr/${MQ_TRIPLET}/lib)

find_program(MQ_QEMU_PROGRAM ${MQ_QEMU})
if(MQ_QEMU_PROGRAM)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${MQ_QEMU_PROGRAM}
      /usr/${MQ_TRIPLET}/lib/${MQ_LOADER} --library-path /usr/${MQ_TRIPLET}/lib)
endif()
