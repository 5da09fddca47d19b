// ANSI code page conversions away from Windows: Windows-1252.
#include <cstdint>

#include "system/charset.h"
#include "system/text.h"

namespace tts {

namespace {

// The small letter of a Windows-1252 capital; every other byte is itself.
unsigned char folded(unsigned char c) {
  if (c >= 'A' && c <= 'Z')
    return static_cast<unsigned char>(c + 0x20);
  // À to Þ, except the multiplication sign ×.
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7)
    return static_cast<unsigned char>(c + 0x20);
  switch (c) {
    case 0x8A:
      return 0x9A;  // Š š
    case 0x8C:
      return 0x9C;  // Œ œ
    case 0x8E:
      return 0x9E;  // Ž ž
    case 0x9F:
      return 0xFF;  // Ÿ ÿ
    default:
      return c;
  }
}

}  // namespace

bool equalIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size())
    return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (folded(static_cast<unsigned char>(a[i])) != folded(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

std::string caseFreeKey(std::string_view text) {
  std::string key(text);
  for (char& c : key)
    c = static_cast<char>(folded(static_cast<unsigned char>(c)));
  return key;
}

std::string ansiFromUtf8(std::string_view utf8) {
  // Plain ASCII, most of what the system converts, is the same in both.
  if (isAscii(utf8))
    return std::string(utf8);
  std::string out;
  out.reserve(utf8.size());
  size_t i = 0;
  while (i < utf8.size()) {
    size_t length = 1;
    const char32_t cp = charset::nextUtf8(utf8, i, length);
    const int byte = cp == charset::kInvalid ? -1 : charset::toWindows1252(cp);
    out += byte < 0 ? '?' : static_cast<char>(byte);
    i += length;
  }
  return out;
}

std::string utf8FromAnsi(std::string_view ansi) {
  if (isAscii(ansi))
    return std::string(ansi);
  std::string out;
  out.reserve(ansi.size() + ansi.size() / 4);
  for (char c : ansi)
    charset::appendUtf8(out, charset::fromWindows1252(static_cast<uint8_t>(c)));
  return out;
}

}  // namespace tts
