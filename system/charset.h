// The two character codecs the system writes itself, in one place: the
// Windows-1252 table (the ANSI code page away from Windows, and the dBase
// tables' own) and UTF-8. Used by the text helpers, the table service and the
// XML encodings. Never throws.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tts::charset {

// What nextUtf8 gives for a sequence that is not UTF-8.
constexpr char32_t kInvalid = 0xFFFFFFFF;

// Unicode of a Windows-1252 byte. The five bytes the code page leaves
// undefined stand for the C1 control of the same number, as Windows converts
// them, so every byte survives a round trip.
char32_t fromWindows1252(uint8_t byte);

// The Windows-1252 byte of a character, or -1 when the code page lacks it.
int toWindows1252(char32_t cp);

// The character whose UTF-8 sequence starts at text[i], and its length in
// bytes; kInvalid (length 1) for a malformed, truncated, overlong or
// surrogate sequence, or one beyond U+10FFFF.
char32_t nextUtf8(std::string_view text, size_t i, size_t& length);

// Appends the UTF-8 sequence of a character (at most U+10FFFF).
void appendUtf8(std::string& out, char32_t cp);

}  // namespace tts::charset
