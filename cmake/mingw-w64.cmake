# The Windows build that ships: 32-bit (see mingw-w64-i686.cmake).
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-i686.cmake)
