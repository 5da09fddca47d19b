/*
 * Converts between Windows-1252 bytes and Unicode, where only 0x80 to 0x9F need the table and
 * every other byte is its own code point, and decodes or encodes one UTF-8 sequence at a time.
 */
#include "system/charset.h"

namespace tts::charset {

namespace {

// Unicode of the bytes 0x80 to 0x9F of Windows-1252 (0xA0 to 0xFF are
// Latin-1).
constexpr char32_t kHigh[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

}  // namespace

char32_t fromWindows1252(uint8_t byte) {
  return byte >= 0x80 && byte < 0xA0 ? kHigh[byte - 0x80] : byte;
}

int toWindows1252(char32_t cp) {
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF))
    return static_cast<int>(cp);
  // A linear search of the 32 entries; a character outside both ranges and the table, such as
  // U+4E2D, gives -1.
  for (int i = 0; i < 32; ++i) {
    if (kHigh[i] == cp)
      return 0x80 + i;
  }
  return -1;
}

char32_t nextUtf8(std::string_view text, size_t i, size_t& length) {
  const auto b = static_cast<unsigned char>(text[i]);
  length = 1;
  if (b < 0x80)
    return b;
  // The lead byte sets the length; 0x80 to 0xC1 (continuation bytes and leads that could only
  // encode ASCII) give 0 and so kInvalid.
  const size_t n = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC2 ? 2 : 0;
  if (n == 0 || b > 0xF4 || i + n > text.size())
    return kInvalid;
  // Keeps the lead byte's payload bits: 0x1F for two bytes, 0x0F for three, 0x07 for four.
  char32_t cp = b & (0x7F >> n);
  for (size_t k = 1; k < n; ++k) {
    const auto c = static_cast<unsigned char>(text[i + k]);
    if ((c & 0xC0) != 0x80)
      return kInvalid;
    cp = (cp << 6) | (c & 0x3F);
  }
  static constexpr char32_t kLeast[5] = {0, 0, 0x80, 0x800, 0x10000};
  // Rejects overlong forms: E0 80 80 decodes to 0, below the 0x800 a three-byte sequence needs.
  if (cp < kLeast[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
    return kInvalid;
  length = n;
  return cp;
}

void appendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    // U+00E9 becomes C3 A9.
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

}  // namespace tts::charset
