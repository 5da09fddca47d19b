#include "xml/characters.h"

namespace tts::xml {

bool isXmlChar(char32_t c) {
  if (c < 0x20)
    return c == '\t' || c == '\n' || c == '\r';
  return (c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

namespace {

// U+FFFE and U+FFFF as UTF-8: EF BF BE and EF BF BF.
bool isNonCharacterAt(std::string_view s, size_t i) {
  return i + 2 < s.size() && static_cast<unsigned char>(s[i]) == 0xEF &&
         static_cast<unsigned char>(s[i + 1]) == 0xBF &&
         (static_cast<unsigned char>(s[i + 2]) & 0xFE) == 0xBE;
}

}  // namespace

std::string withoutNonXmlChars(std::string_view utf8, size_t& omitted) {
  // The common case, text without such a character, is copied once.
  std::string out;
  out.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size(); ++i) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    if (c < 0x20 && !isXmlChar(c)) {
      ++omitted;
      continue;
    }
    if (c == 0xEF && isNonCharacterAt(utf8, i)) {
      ++omitted;
      i += 2;
      continue;
    }
    out += static_cast<char>(c);
  }
  return out;
}

}  // namespace tts::xml
