/*
 * Converts text between a table's declared code page and Windows-1252 ANSI text, and works out a
 * code page from a driver byte, a level-7 driver name or the text of a .cpg file. For the two OEM
 * pages, a Mapping builds two 256-entry byte tables once, on first use, from the Unicode of each
 * page's high half passed through charset::toWindows1252; appendAnsi and tableByteOf then convert
 * byte by byte through them. UTF-8 text is decoded one sequence at a time with charset::nextUtf8,
 * and Windows-1252 text is copied as it stands. A character with no counterpart becomes '?'.
 */
#include "dbase/codepage.h"

#include <array>
#include <cctype>

#include "system/charset.h"

namespace tts::dbase {

namespace {

// Unicode of the bytes 0x80 to 0xFF of the two DOS code pages the engine's
// Western European OEM drivers use.
constexpr char16_t kOem437[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF,
    0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA,
    0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557,
    0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559,
    0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4,
    0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0};

constexpr char16_t kOem850[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF,
    0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00F8, 0x00A3, 0x00D8, 0x00D7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA,
    0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x00AE, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x00C1, 0x00C2, 0x00C0, 0x00A9, 0x2563, 0x2551, 0x2557,
    0x255D, 0x00A2, 0x00A5, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x00E3, 0x00C3,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x00A4, 0x00F0, 0x00D0, 0x00CA, 0x00CB,
    0x00C8, 0x0131, 0x00CD, 0x00CE, 0x00CF, 0x2518, 0x250C, 0x2588, 0x2584, 0x00A6, 0x00CC, 0x2580,
    0x00D3, 0x00DF, 0x00D4, 0x00D2, 0x00F5, 0x00D5, 0x00B5, 0x00FE, 0x00DE, 0x00DA, 0x00DB, 0x00D9,
    0x00FD, 0x00DD, 0x00AF, 0x00B4, 0x00AD, 0x00B1, 0x2017, 0x00BE, 0x00B6, 0x00A7, 0x00F7, 0x00B8,
    0x00B0, 0x00A8, 0x00B7, 0x00B9, 0x00B3, 0x00B2, 0x25A0, 0x00A0};

// The Windows-1252 byte of a code point; charset::toWindows1252 reports a missing character with a
// negative value, which becomes '?', so callers always get a byte they can store.
uint8_t ansiByteOf(char32_t unicode) {
  const int byte = charset::toWindows1252(unicode);
  return byte < 0 ? '?' : static_cast<uint8_t>(byte);
}

// Byte-to-byte tables in both directions for one OEM code page.
struct Mapping {
  // Table byte to ANSI byte, indexed by the table byte.
  std::array<uint8_t, 256> toAnsi{};
  // ANSI byte to table byte, indexed by the ANSI byte; '?' where the page has no byte for that
  // character.
  std::array<uint8_t, 256> fromAnsi{};

  // Bytes below 0x80 map to themselves in both directions; only the high half goes through `high`
  // and Windows-1252.
  explicit Mapping(const char16_t (&high)[128]) {
    for (int b = 0; b < 256; ++b) {
      toAnsi[b] = b < 0x80 ? static_cast<uint8_t>(b) : ansiByteOf(high[b - 0x80]);
      // Each high ANSI byte starts as '?', so one that no table byte produces stays '?' after the
      // inversion below.
      fromAnsi[b] = b < 0x80 ? static_cast<uint8_t>(b) : '?';
    }
    // Inverts toAnsi; when two table bytes give the same ANSI byte, the higher table byte wins
    // because it is written last.
    for (int b = 0x80; b < 256; ++b) {
      uint8_t ansi = toAnsi[b];
      // Table bytes that became '?' are skipped, so fromAnsi['?'] keeps its identity entry and no
      // high table byte takes it over.
      if (ansi != '?')
        fromAnsi[ansi] = static_cast<uint8_t>(b);
    }
  }
};

// The tables are function-local statics, built on the first call; any page other than Oem437 gets
// the 850 table, which is why appendAnsi and tableByteOf deal with Ansi1252 and Utf8 before
// calling this.
const Mapping& mappingOf(CodePage page) {
  static const Mapping oem437(kOem437);
  static const Mapping oem850(kOem850);
  return page == CodePage::Oem437 ? oem437 : oem850;
}

// The code point of the UTF-8 sequence at p (at most `left` bytes) and its
// length; 0 when the bytes there are no valid sequence.
size_t utf8Sequence(const uint8_t* p, size_t left, char32_t& code) {
  size_t length = 0;
  code = charset::nextUtf8(std::string_view(reinterpret_cast<const char*>(p), left), 0, length);
  // The 0 return lets callers tell a bad sequence apart, since a valid sequence is never shorter
  // than one byte.
  return code == charset::kInvalid ? 0 : length;
}

// Drops `dropped` and every blank, tab and line end anywhere in the text, not only at its edges,
// and upper-cases the rest: " utf-8\n" with '-' gives "UTF8".
std::string upperAsciiWithout(std::string_view text, char dropped) {
  std::string out;
  for (char c : text) {
    if (c != dropped && c != ' ' && c != '\t' && c != '\r' && c != '\n')
      out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  return out;
}

}  // namespace

CodePage codePageOfDriverByte(uint8_t driver) {
  switch (driver) {
    case 0x01:  // FoxPro's DOS USA
    case 0x18:  // DB437ES1
    case 0x1B:  // DB437US0
      return CodePage::Oem437;
    case 0x02:  // FoxPro's DOS Multilingual
    case 0x14:  // DB850ES0
    case 0x37:  // DB850US0
      return CodePage::Oem850;
    default:  // 0x03, 0x57, 0x58, 0x59 (the Windows ANSI drivers), none, unknown
      return CodePage::Ansi1252;
  }
}

CodePage codePageOfDriverName(std::string_view name) {
  // Only the first five characters count; a shorter name gives a shorter substring that matches
  // neither prefix, so it falls through to Windows-1252, as "DBWINWE0" does.
  if (name.substr(0, 5) == "DB437")
    return CodePage::Oem437;
  if (name.substr(0, 5) == "DB850")
    return CodePage::Oem850;
  return CodePage::Ansi1252;
}

int codePageNumber(CodePage page) {
  switch (page) {
    case CodePage::Oem437:
      return 437;
    case CodePage::Oem850:
      return 850;
    case CodePage::Utf8:
      return 65001;
    case CodePage::Ansi1252:
      break;
  }
  return 1252;
}

std::string codePageName(CodePage page) {
  switch (page) {
    case CodePage::Utf8:
      return "UTF-8";
    case CodePage::Ansi1252:
      return "Windows-1252";
    default:
      // The two OEM pages end up here and are named by their number, "437" or "850".
      return std::to_string(codePageNumber(page));
  }
}

std::optional<CodePage> codePageOfCpg(std::string_view text) {
  // Blanks and hyphens dropped: "UTF-8", "utf8", "ANSI 1252", "CP-1252" and
  // "ISO-8859-1" come in several spellings.
  std::string name = upperAsciiWithout(text, '-');
  // At most one prefix is removed, and only when something follows it: "CP437" becomes "437" and
  // "WINDOWS1252" becomes "1252", but a bare "CP" is kept and matches nothing.
  for (const char* prefix : {"ANSI", "WINDOWS", "CP", "OEM", "IBM"}) {
    const std::string p = prefix;
    if (name.size() > p.size() && name.compare(0, p.size(), p) == 0) {
      name.erase(0, p.size());
      break;
    }
  }
  if (name == "UTF8" || name == "65001")
    return CodePage::Utf8;
  // Latin-1 is Windows-1252 but for the C1 controls, which names never hold.
  if (name == "1252" || name == "ISO88591" || name == "88591" || name == "LATIN1")
    return CodePage::Ansi1252;
  if (name == "850")
    return CodePage::Oem850;
  if (name == "437")
    return CodePage::Oem437;
  // A name that is not known is reported as such rather than guessed, leaving the choice of a
  // default to the caller.
  return std::nullopt;
}

// The first invalid sequence returns false at once; empty or pure ASCII input also gives false,
// because no sequence longer than one byte is ever seen.
bool isMultiByteUtf8(std::span<const uint8_t> bytes) {
  bool multiByte = false;
  char32_t code = 0;
  for (size_t i = 0; i < bytes.size();) {
    const size_t length = utf8Sequence(bytes.data() + i, bytes.size() - i, code);
    if (length == 0)
      return false;
    multiByte = multiByte || length > 1;
    i += length;
  }
  return multiByte;
}

std::string utf8OfAnsi(std::string_view ansi) {
  std::string out;
  for (char c : ansi) {
    const auto byte = static_cast<uint8_t>(c);
    charset::appendUtf8(out, charset::fromWindows1252(byte));
  }
  return out;
}

void appendAnsi(std::string& out, const uint8_t* bytes, size_t size, CodePage page) {
  if (page == CodePage::Ansi1252) {
    out.append(reinterpret_cast<const char*>(bytes), size);
    return;
  }
  if (page == CodePage::Utf8) {
    char32_t code = 0;
    for (size_t i = 0; i < size;) {
      const size_t length = utf8Sequence(bytes + i, size - i, code);
      // A valid sequence gives one ANSI byte per character, so the output can be shorter than
      // `size`; an invalid byte gives one '?' and the scan moves on by a single byte to find the
      // next sequence.
      out += static_cast<char>(length == 0 ? '?' : ansiByteOf(code));
      i += length == 0 ? 1 : length;
    }
    return;
  }
  const Mapping& mapping = mappingOf(page);
  // OEM text is converted in place after a single resize, appending exactly `size` bytes.
  size_t start = out.size();
  out.resize(start + size);
  for (size_t i = 0; i < size; ++i)
    out[start + i] = static_cast<char>(mapping.toAnsi[bytes[i]]);
}

uint8_t tableByteOf(char ansi, CodePage page) {
  auto byte = static_cast<uint8_t>(ansi);
  // Windows-1252 and UTF-8 pages both return the ANSI byte unchanged; only the OEM pages go
  // through their fromAnsi table.
  if (page == CodePage::Ansi1252 || page == CodePage::Utf8)
    return byte;
  return mappingOf(page).fromAnsi[byte];
}

}  // namespace tts::dbase
