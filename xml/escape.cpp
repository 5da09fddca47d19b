#include "xml/writing.h"

namespace tts::xml {
namespace {

// The reference that stands for `c` under `how`; null where it stays.
const char* referenceFor(char c, Escape how) {
  switch (c) {
    case '&':
      return "&amp;";
    case '<':
      return "&lt;";
    case '>':
      return "&gt;";
    case '"':
      return how == Escape::SavedText ? nullptr : "&quot;";
    case '\'':
      return how == Escape::Markup ? "&#39;" : nullptr;
    case '\r':
      return how == Escape::Markup ? nullptr : "&#13;";
    case '\n':
      return how == Escape::SavedAttribute ? "&#10;" : nullptr;
    case '\t':
      return how == Escape::SavedAttribute ? "&#9;" : nullptr;
    default:
      return nullptr;
  }
}

}  // namespace

void appendEscaped(std::string& out, std::string_view text, Escape how) {
  // Runs of plain characters are appended whole.
  size_t plain = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (const char* reference = referenceFor(text[i], how)) {
      out.append(text.substr(plain, i - plain));
      out += reference;
      plain = i + 1;
    }
  }
  out.append(text.substr(plain));
}

std::string escaped(std::string_view text, Escape how) {
  std::string out;
  out.reserve(text.size());
  appendEscaped(out, text, how);
  return out;
}

}  // namespace tts::xml
