# What the MinGW-w64 cross builds share (Debian's compilers, posix thread
# model); the including toolchain file sets CMAKE_SYSTEM_PROCESSOR first.
set(CMAKE_SYSTEM_NAME Windows)
set(TTS_MINGW_TRIPLE ${CMAKE_SYSTEM_PROCESSOR}-w64-mingw32)
set(CMAKE_C_COMPILER ${TTS_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TTS_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${TTS_MINGW_TRIPLE}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${TTS_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
# Test programs run under Wine, in the build's own prefix (scripts/wine-prefix.sh).
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/wine-run.sh)
