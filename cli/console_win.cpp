#include <windows.h>

#include <cstdio>

#include "cli/console.h"
#include "system/wide_win.h"

namespace tts::cli {

bool writeText(Stream stream, const std::string& text) {
  std::FILE* file = stream == Stream::Out ? stdout : stderr;
  std::fflush(file);
  HANDLE handle = GetStdHandle(stream == Stream::Out ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
  DWORD mode = 0;
  // Only a console has a console mode; a file or a pipe gets the bytes.
  if (handle != INVALID_HANDLE_VALUE && handle && GetConsoleMode(handle, &mode)) {
    const std::wstring wide = wideFromAnsi(text);
    DWORD written = 0;
    return WriteConsoleW(handle, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr) !=
               0 &&
           written == wide.size();
  }
  const bool whole = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  return std::fflush(file) == 0 && whole && !std::ferror(file);
}

}  // namespace tts::cli
