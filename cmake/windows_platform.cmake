# The Windows platform layer (src/platform/windows), for the cross build
# (cmake/mingw-w64.cmake). _WIN32_WINNT names Windows 10 for the headers'
# newer structures only: a call the running system lacks fails at run time
# and the layer falls back (the rename by handle).
mq_library(mq_platform
  src/platform/windows/console.cc
  src/platform/windows/entry.cc
  src/platform/windows/errors.cc
  src/platform/windows/file_access.cc
  src/platform/windows/file_system.cc
  src/platform/windows/folder_names.cc
  src/platform/windows/host_paths.cc
  src/platform/windows/interruption.cc
  src/platform/windows/lock.cc
  src/platform/windows/player_files.cc
  src/platform/windows/replacement.cc
  src/platform/windows/system_clock.cc
  src/platform/windows/wide_text.cc)
target_compile_definitions(mq_platform PUBLIC
  _WIN32_WINNT=0x0A00 WIN32_LEAN_AND_MEAN NOMINMAX UNICODE _UNICODE)
target_link_libraries(mq_platform PUBLIC ntdll advapi32 shell32)

# Every executable in one folder: the end-to-end tests find the binaries
# they run beside themselves.
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})

# The programs' manifest (src/platform/windows/mq38util.manifest: paths
# past MAX_PATH, run as the user who started it), compiled by windres and
# linked into each program as an object of its own: a resource in a static
# library would be left out of the link, no symbol drawing it in.
enable_language(RC)
add_library(mq_windows_resources OBJECT src/platform/windows/mq38util.rc)
# windres reads the manifest, but the build sees only the .rc: an edited
# manifest rebuilds the resource object too.
set_source_files_properties(src/platform/windows/mq38util.rc PROPERTIES
  OBJECT_DEPENDS ${PROJECT_SOURCE_DIR}/src/platform/windows/mq38util.manifest)
