#include "xml/prolog.h"

#include <string_view>

#include "system/error.h"
#include "xml/encoding.h"
#include "xml/messages.h"
#include "xml/tags.h"

namespace tts::xml {

namespace {

// The file's characters as one byte each: ASCII stays, anything else becomes a
// byte above 0x7F. UTF-16 is recognised by its byte-order mark or by the zero
// bytes around its first "<"; every markup character the scan looks for is
// ASCII in every encoding the system reads. Only UTF-16 is copied: the bytes
// of any other encoding are such a view already.
class AsciiView {
 public:
  explicit AsciiView(const std::vector<uint8_t>& bytes) {
    const size_t n = bytes.size();
    bool little = n >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE;
    bool big = n >= 2 && bytes[0] == 0xFE && bytes[1] == 0xFF;
    if (!little && !big && n >= 2) {
      little = bytes[0] == '<' && bytes[1] == 0;
      big = bytes[0] == 0 && bytes[1] == '<';
    }
    if (!little && !big) {
      text_ = std::string_view(reinterpret_cast<const char*>(bytes.data()), n);
      return;
    }
    narrowed_.reserve(n / 2);
    for (size_t i = 0; i + 1 < n; i += 2) {
      const uint8_t low = little ? bytes[i] : bytes[i + 1];
      const uint8_t high = little ? bytes[i + 1] : bytes[i];
      narrowed_ += high == 0 && low < 0x80 ? static_cast<char>(low) : '\x80';
    }
    text_ = narrowed_;
  }
  AsciiView(const AsciiView&) = delete;
  AsciiView& operator=(const AsciiView&) = delete;

  std::string_view text() const { return text_; }

 private:
  std::string narrowed_;
  std::string_view text_;
};

bool isBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Offset just past `end` from `from`, or npos.
size_t after(std::string_view text, size_t from, std::string_view end) {
  const size_t at = text.find(end, from);
  return at == std::string_view::npos ? at : at + end.size();
}

// Offset of the first "<!ENTITY" declared in an internal subset of the prolog,
// or npos.
size_t firstEntityDeclaration(std::string_view text) {
  size_t i = 0;
  if (text.substr(0, 3) == "\xEF\xBB\xBF")
    i = 3;
  while (i < text.size()) {
    while (i < text.size() && (isBlank(text[i]) || text[i] == '\x80'))
      ++i;
    const std::string_view rest = text.substr(i);
    if (rest.substr(0, 2) == "<?") {
      i = after(text, i, "?>");
    } else if (rest.substr(0, 4) == "<!--") {
      i = after(text, i + 4, "-->");
    } else if (rest.substr(0, 9) == "<!DOCTYPE") {
      break;
    } else {
      return std::string_view::npos;  // the root, or text the parser refuses
    }
    if (i == std::string_view::npos)
      return i;
  }
  // Inside the type declaration: quoted literals are skipped, up to "[" (an
  // internal subset) or ">" (none).
  char quote = 0;
  for (i += 9; i < text.size(); ++i) {
    const char c = text[i];
    if (quote) {
      quote = c == quote ? 0 : quote;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == '>') {
      return std::string_view::npos;
    } else if (c == '[') {
      break;
    }
  }
  // The internal subset, to its closing "]": declarations, comments,
  // processing instructions and parameter-entity references.
  for (++i; i < text.size();) {
    const std::string_view rest = text.substr(i);
    if (rest.substr(0, 8) == "<!ENTITY")
      return i;
    if (rest.substr(0, 4) == "<!--") {
      i = after(text, i + 4, "-->");
    } else if (rest.substr(0, 2) == "<?") {
      i = after(text, i, "?>");
    } else if (rest.substr(0, 2) == "<!") {
      // Another declaration: to its ">", quoted literals skipped.
      quote = 0;
      for (i += 2; i < text.size(); ++i) {
        if (quote) {
          quote = text[i] == quote ? 0 : quote;
        } else if (text[i] == '"' || text[i] == '\'') {
          quote = text[i];
        } else if (text[i] == '>') {
          break;
        }
      }
      ++i;
    } else if (text[i] == ']') {
      return std::string_view::npos;
    } else {
      ++i;
    }
    if (i == std::string_view::npos || i > text.size())
      return std::string_view::npos;
  }
  return std::string_view::npos;
}

}  // namespace

void refuseDeclaredEntities(const std::vector<uint8_t>& bytes, const std::string& path) {
  const AsciiView view(bytes);
  const std::string_view text = view.text();
  const size_t at = firstEntityDeclaration(text);
  if (at == std::string_view::npos)
    return;
  const Position where = positionOf(text, at);
  throw Error(notValidMessage(path,
                              "su definición de tipo de documento (DTD) declara entidades, "
                              "que el sistema no admite",
                              where.line, where.column));
}

void refuseLateDeclaration(const std::vector<uint8_t>& bytes, const std::string& path) {
  const AsciiView view(bytes);
  const std::string_view text = view.text();
  // A byte-order mark: three bytes in UTF-8, one unit (one '\x80' here) in
  // UTF-16.
  const size_t start = text.rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : text.rfind('\x80', 0) == 0 ? 1 : 0;
  // Only the prolog is looked at: blanks, comments and instructions before
  // the first other markup.
  for (size_t i = start; i < text.size();) {
    if (isBlank(text[i])) {
      ++i;
      continue;
    }
    const std::string_view rest = std::string_view(text).substr(i);
    if (rest.substr(0, 5) == "<?xml" && rest.size() > 5 && (isBlank(rest[5]) || rest[5] == '?')) {
      if (i == start)
        return;
      const Position where = positionOf(text, i);
      throw Error(notValidMessage(path, "la declaración XML no está al principio del archivo",
                                  where.line, where.column));
    }
    if (rest.substr(0, 4) == "<!--") {
      i = after(text, i + 4, "-->");
    } else if (rest.substr(0, 2) == "<?") {
      i = after(text, i, "?>");
    } else {
      return;
    }
    if (i == std::string_view::npos)
      return;
  }
}

void refuseDeepNesting(std::string_view text, const std::string& path) {
  size_t depth = 0;
  walkTags(text, [&](const Tag& tag) {
    if (tag.kind == TagKind::End) {
      depth = depth > 0 ? depth - 1 : 0;
    } else if (tag.kind == TagKind::Start && tag.closed && ++depth > kMaxElementDepth) {
      const Position where = positionOf(text, tag.begin);
      throw Error(notValidMessage(
          path, "anida elementos a más de " + std::to_string(kMaxElementDepth) + " niveles",
          where.line, where.column));
    }
    return true;
  });
}

}  // namespace tts::xml
