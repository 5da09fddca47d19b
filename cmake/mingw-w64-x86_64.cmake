# Cross build for 64-bit Windows (x86_64) with Debian's MinGW-w64 (posix thread
# model). What ships is the 32-bit build (mingw-w64-i686.cmake); this one is
# kept building.
set(CMAKE_SYSTEM_PROCESSOR x86_64)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-common.cmake)
