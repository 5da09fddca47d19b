// 8-bit encodings through the system's code pages.
#include <windows.h>

#include "system/text.h"
#include "xml/encoding.h"

namespace tts::xml {

namespace {

// Pairs an encoding name, lowercase, with the Windows code page that reads it; several names can
// share one code page.
struct Name {
  const char* name;
  UINT codePage;
};

// The names XML documents use for the 8-bit encodings Windows has.
constexpr Name kNames[] = {
    {"us-ascii", 20127},    {"ascii", 20127},       {"iso-8859-1", 28591},  {"iso8859-1", 28591},
    {"iso_8859-1", 28591},  {"latin1", 28591},      {"latin-1", 28591},     {"l1", 28591},
    {"cp819", 28591},       {"iso-8859-2", 28592},  {"latin2", 28592},      {"iso-8859-3", 28593},
    {"iso-8859-4", 28594},  {"iso-8859-5", 28595},  {"iso-8859-6", 28596},  {"iso-8859-7", 28597},
    {"iso-8859-8", 28598},  {"iso-8859-9", 28599},  {"latin5", 28599},      {"iso-8859-13", 28603},
    {"iso-8859-15", 28605}, {"iso8859-15", 28605},  {"iso_8859-15", 28605}, {"latin9", 28605},
    {"latin-9", 28605},     {"windows-1250", 1250}, {"windows-1251", 1251}, {"windows-1252", 1252},
    {"windows-1253", 1253}, {"windows-1254", 1254}, {"windows-1255", 1255}, {"windows-1256", 1256},
    {"windows-1257", 1257}, {"windows-1258", 1258}, {"cp1250", 1250},       {"cp1251", 1251},
    {"cp1252", 1252},       {"x-cp1252", 1252},     {"koi8-r", 20866},      {"koi8-u", 21866},
    {"ibm850", 850},        {"cp850", 850},
};

}  // namespace

bool eightBitTable(const std::string& name, ByteTable& table) {
  // The table holds only lowercase names, so the name is compared after lowerAscii; "ISO-8859-1"
  // and "iso-8859-1" find the same entry.
  const std::string key = lowerAscii(name);
  UINT codePage = 0;
  // Every entry is scanned without stopping; each name appears once, so at most one entry matches,
  // and an unlisted name leaves codePage at 0.
  for (const Name& known : kNames) {
    if (key == known.name)
      codePage = known.codePage;
  }
  // A listed code page that the system does not have fails as an unknown name does, and the table
  // is left untouched.
  if (codePage == 0 || !IsValidCodePage(codePage))
    return false;
  for (int b = 0; b < 256; ++b) {
    const char in = static_cast<char>(b);
    wchar_t out[2] = {};
    // Each byte is converted alone: MB_ERR_INVALID_CHARS makes an unmapped byte fail, and anything
    // but exactly one UTF-16 unit becomes kNoChar.
    const int n = MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, &in, 1, out, 2);
    table[b] = n == 1 ? static_cast<char32_t>(out[0]) : kNoChar;
  }
  // US-ASCII: the system's code page maps the upper half; XML's does not.
  if (codePage == 20127) {
    // Only bytes 0x00 to 0x7F keep their characters.
    for (int b = 0x80; b < 256; ++b)
      table[b] = kNoChar;
  }
  return true;
}

}  // namespace tts::xml
