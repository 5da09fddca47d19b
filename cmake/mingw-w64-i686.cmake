# Cross build for 32-bit Windows (i686) with Debian's MinGW-w64 (posix thread
# model): what ships. The timetable generator is a 32-bit program; a 32-bit
# exe without a requested execution level shares its file virtualization
# (Tempaxin.ini beside the exe under Program Files) and also runs on 32-bit
# Windows.
set(CMAKE_SYSTEM_PROCESSOR i686)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-common.cmake)
