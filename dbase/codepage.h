// Code pages of dBase text: which one a table declares, and conversion between
// it and the system's 8-bit ANSI text (Windows-1252).
//
// Tables in an OEM code page (437, 850) are converted byte by byte, UTF-8
// tables character by character; a character that Windows-1252 lacks becomes
// "?". Never throws.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tts::dbase {

enum class CodePage { Ansi1252, Oem437, Oem850, Utf8 };

// The code page of a language-driver byte (header byte 29); unknown bytes and
// 0 ("none declared") are taken as Windows-1252, the engine's own default.
CodePage codePageOfDriverByte(uint8_t driver);

// The code page of a level-7 language-driver name ("DBWINWE0", "DB850ES0"...);
// unknown or empty names are taken as Windows-1252.
CodePage codePageOfDriverName(std::string_view name);

// Number of the code page (1252, 437, 850, 65001), for messages and
// documentation.
int codePageNumber(CodePage page);

// The name people know the code page by ("Windows-1252", "UTF-8", "850").
std::string codePageName(CodePage page);

// The code page a ".cpg" file names, as GDAL and the shapefile tools write it
// ("UTF-8", "1252", "ANSI 1252", "850", "CP437", "ISO-8859-1"...), letter case
// and surrounding blanks ignored; nothing for a name we do not know.
std::optional<CodePage> codePageOfCpg(std::string_view text);

// True when the bytes are valid UTF-8 throughout and hold at least one
// character of more than one byte: text that a table with no declared code
// page holds in UTF-8 (Windows-1252 accents in names and codes almost never
// form such sequences: that takes "Ã" or "Â" followed by a symbol).
bool isMultiByteUtf8(std::span<const uint8_t> bytes);

// Appends `size` bytes of table text in `page` to `out` as ANSI text.
void appendAnsi(std::string& out, const uint8_t* bytes, size_t size, CodePage page);

// The table byte for one ANSI character; "?" when `page` lacks it. Not for
// UTF-8 tables, whose characters may take several bytes (see utf8OfAnsi).
uint8_t tableByteOf(char ansi, CodePage page);

// Windows-1252 text as UTF-8.
std::string utf8OfAnsi(std::string_view ansi);

}  // namespace tts::dbase
