/*
 * Escapes the five markup characters byte by byte and copies every other byte as is; escapedMarkup
 * reserves the input's size and delegates to appendEscapedMarkup.
 */
#include "platform/markup.h"

namespace tts {

void appendEscapedMarkup(std::string& out, std::string_view text) {
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        // A numeric reference, since &apos; is not defined in HTML 4.
        out += "&#39;";
        break;
      default:
        out += c;
    }
  }
}

std::string escapedMarkup(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  appendEscapedMarkup(out, text);
  return out;
}

}  // namespace tts
