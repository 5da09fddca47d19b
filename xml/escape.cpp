#include "xml/writing.h"

#include <array>

namespace tts::xml {
namespace {

// The reference that stands for `c` under `how`; null where it stays.
constexpr const char* referenceFor(char c, Escape how) {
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

// What a byte asks of the writer, looked up once per byte: most bytes are
// plain and the loops below only test their class.
enum ByteClass : unsigned char {
  kPlain,      // written as it is
  kReference,  // written as its reference
  kNotAscii,   // above 0x7F, or a control XML cannot hold: left to the caller
};

using ClassTable = std::array<ByteClass, 256>;

constexpr ClassTable classesFor(Escape how) {
  ClassTable table{};
  for (int byte = 0; byte < 256; ++byte) {
    const char c = static_cast<char>(byte);
    if (referenceFor(c, how))
      table[byte] = kReference;
    else if (byte >= 0x80 || (byte < 0x20 && c != '\t' && c != '\n' && c != '\r'))
      table[byte] = kNotAscii;
    else
      table[byte] = kPlain;
  }
  return table;
}

constexpr ClassTable kMarkup = classesFor(Escape::Markup);
constexpr ClassTable kSavedText = classesFor(Escape::SavedText);
constexpr ClassTable kSavedAttribute = classesFor(Escape::SavedAttribute);

const ClassTable& classes(Escape how) {
  switch (how) {
    case Escape::SavedText:
      return kSavedText;
    case Escape::SavedAttribute:
      return kSavedAttribute;
    default:
      return kMarkup;
  }
}

}  // namespace

void appendEscaped(std::string& out, std::string_view text, Escape how) {
  // Runs of plain characters are appended whole.
  const ClassTable& table = classes(how);
  size_t plain = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (table[static_cast<unsigned char>(text[i])] != kReference)
      continue;
    out.append(text.data() + plain, i - plain);
    out += referenceFor(text[i], how);
    plain = i + 1;
  }
  out.append(text.data() + plain, text.size() - plain);
}

char* writeEscaped(char* out, std::string_view text, Escape how, bool plainAsciiOnly) {
  const ClassTable& table = classes(how);
  for (const char c : text) {
    const ByteClass kind = table[static_cast<unsigned char>(c)];
    if (kind == kPlain || (kind == kNotAscii && !plainAsciiOnly)) {
      *out++ = c;
    } else if (kind == kNotAscii) {
      return nullptr;
    } else {
      for (const char* reference = referenceFor(c, how); *reference; ++reference)
        *out++ = *reference;
    }
  }
  return out;
}

std::string escaped(std::string_view text, Escape how) {
  std::string out;
  out.reserve(text.size());
  appendEscaped(out, text, how);
  return out;
}

}  // namespace tts::xml
