#include <cstdio>

#include "cli/console.h"
#include "system/text.h"

namespace tts::cli {

void writeText(Stream stream, const std::string& text) {
  std::FILE* file = stream == Stream::Out ? stdout : stderr;
  const std::string utf8 = utf8FromAnsi(text);
  std::fwrite(utf8.data(), 1, utf8.size(), file);
  std::fflush(file);
}

}  // namespace tts::cli
