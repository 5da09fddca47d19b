#include <windows.h>

#include <cstdio>

#include "cli/console.h"
#include "system/wide_win.h"

namespace tts::cli {

void writeText(Stream stream, const std::string& text) {
  std::FILE* file = stream == Stream::Out ? stdout : stderr;
  std::fflush(file);
  HANDLE handle = GetStdHandle(stream == Stream::Out ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
  DWORD mode = 0;
  // Only a console has a console mode; a file or a pipe gets the bytes.
  if (handle != INVALID_HANDLE_VALUE && handle && GetConsoleMode(handle, &mode)) {
    const std::wstring wide = wideFromAnsi(text);
    DWORD written = 0;
    WriteConsoleW(handle, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
    return;
  }
  std::fwrite(text.data(), 1, text.size(), file);
  std::fflush(file);
}

}  // namespace tts::cli
