#include <cstdio>

#include "cli/console.h"
#include "system/text.h"

namespace tts::cli {

bool writeText(Stream stream, const std::string& text) {
  std::FILE* file = stream == Stream::Out ? stdout : stderr;
  const std::string utf8 = utf8FromAnsi(text);
  const bool written = std::fwrite(utf8.data(), 1, utf8.size(), file) == utf8.size();
  // The buffer reaches the file only here: a full disk shows at the flush.
  return std::fflush(file) == 0 && written && !std::ferror(file);
}

}  // namespace tts::cli
