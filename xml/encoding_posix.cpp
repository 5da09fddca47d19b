// 8-bit encodings through iconv, which knows them under every usual name.
#include <iconv.h>

#include <cerrno>

#include "xml/encoding.h"

namespace tts::xml {

bool eightBitTable(const std::string& name, ByteTable& table) {
  iconv_t cd = iconv_open("UTF-32LE", name.c_str());
  if (cd == reinterpret_cast<iconv_t>(-1))
    return false;
  bool eightBit = true;
  for (int b = 0; b < 256; ++b) {
    char in = static_cast<char>(b);
    unsigned char out[8] = {};
    char* from = &in;
    size_t fromLeft = 1;
    char* to = reinterpret_cast<char*>(out);
    size_t toLeft = sizeof out;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    const size_t done = iconv(cd, &from, &fromLeft, &to, &toLeft);
    if (done == static_cast<size_t>(-1) || fromLeft != 0) {
      // A byte that starts a longer sequence: no 8-bit encoding.
      eightBit = eightBit && errno != EINVAL;
      table[b] = kNoChar;
      continue;
    }
    if (sizeof out - toLeft != 4) {
      table[b] = kNoChar;
      continue;
    }
    table[b] = static_cast<char32_t>(out[0] | (out[1] << 8) | (out[2] << 16) |
                                     (static_cast<char32_t>(out[3]) << 24));
  }
  iconv_close(cd);
  return eightBit;
}

}  // namespace tts::xml
