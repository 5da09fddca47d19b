// Text helpers shared by every part of the system.
//
// The system's own text is 8-bit, in the ANSI code page (Windows: CP_ACP of the
// user's locale; elsewhere Windows-1252). Unicode travels as UTF-8 and is met only
// at the XML boundary.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace tts {

// Whether trimming removes `c`: its code is 0 to 32.
inline bool isTrimmable(char c) {
  return static_cast<unsigned char>(c) <= 32;
}

// Removes every leading and trailing character whose code is 0 to 32.
std::string trim(std::string_view text);
// The same, as a view into `text`. Inline, with isAscii(): both run for
// nearly every value the system reads or writes.
inline std::string_view trimmedView(std::string_view text) {
  size_t begin = 0;
  size_t end = text.size();
  while (begin < end && isTrimmable(text[begin]))
    ++begin;
  while (end > begin && isTrimmable(text[end - 1]))
    --end;
  return text.substr(begin, end - begin);
}

// True when every byte is below 0x80: such a text is the same in UTF-8 and in
// every ANSI code page.
inline bool isAscii(std::string_view text) {
  const char* at = text.data();
  size_t left = text.size();
  // Eight bytes at a time: a high bit anywhere in the word.
  for (; left >= 8; left -= 8, at += 8) {
    uint64_t word;
    std::memcpy(&word, at, 8);
    if (word & 0x8080808080808080u)
      return false;
  }
  for (; left > 0; --left, ++at) {
    if (static_cast<unsigned char>(*at) >= 0x80)
      return false;
  }
  return true;
}

// True when the text is empty after trim().
bool isBlank(std::string_view text);

// The system's text-to-integer conversion: optional leading blanks, optional "+"
// or "-", then decimal digits, or a hexadecimal number of at most eight digits
// introduced by "$", "x", "X", "0x" or "0X". Anything else (empty text, trailing
// blank, decimal point, a decimal number outside 32 bits) throws
// Error("'<text>' no es un valor entero válido").
int32_t toInteger(std::string_view text);

// The same conversion without throwing: false when toInteger() would throw.
bool tryToInteger(std::string_view text, int32_t& value);

// `text` between two `mark`s, as a message names a value, a file or a table.
std::string quoted(std::string_view text, char mark = '\'');

// The conversion error's message for `text`, in the ANSI code page.
std::string conversionErrorMessage(std::string_view text);

// UTF-8 to the ANSI code page; a character the code page lacks becomes "?".
// Malformed UTF-8 sequences also become "?". Never throws.
std::string ansiFromUtf8(std::string_view utf8);

// The ANSI code page to UTF-8. Never throws.
std::string utf8FromAnsi(std::string_view ansi);

// True when the two texts are equal without regard to letter case, as the
// user's locale compares them: the whole texts, accented letters included ("ñ"
// and "Ñ" are equal, "a" and "á" are not). Windows asks the system
// (CompareStringA); elsewhere Windows-1252's letters are folded by our table.
bool equalIgnoringCase(std::string_view a, std::string_view b);

// A key standing for the text in equalIgnoringCase(): two texts have equal
// keys exactly when equalIgnoringCase() says they are equal, so many texts can
// be told apart by hashing or sorting their keys instead of comparing each
// with each. Windows: the locale's sort key (LCMapStringA with LCMAP_SORTKEY
// and NORM_IGNORECASE); elsewhere the text with our table's capitals folded.
// The key is opaque: compare it only with other keys of this function. Throws
// Error only when the system cannot make the key (Windows).
std::string caseFreeKey(std::string_view text);

// ASCII lower-casing, as the command line's run names are compared.
std::string lowerAscii(std::string_view text);

}  // namespace tts
