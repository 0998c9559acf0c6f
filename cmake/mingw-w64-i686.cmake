# Cross-compiling for 32-bit Windows, where NTVDM runs DOS doors beside it.
set(MQ_MINGW_PROCESSOR i686)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
