# GoogleTest for a cross build, made from Debian's sources in
# /usr/src/googletest (libgtest-dev's prebuilt libraries are for the host).
# Its own code is compiled without the project's warning flags.
set(MQ_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH
    "GoogleTest sources for the cross build")
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
add_subdirectory(${MQ_GOOGLETEST_SOURCE}
                 ${PROJECT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
foreach(target gtest gtest_main)
  target_compile_options(${target} PRIVATE -w)
endforeach()
