#include "xml/prolog.h"

#include <functional>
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

// Whether `gap` holds nothing but blanks (and with `marks`, the bytes a
// UTF-16 byte-order mark becomes in the view).
bool onlyBlanks(std::string_view gap, bool marks) {
  for (char c : gap) {
    if (!isBlank(c) && !(marks && c == '\x80'))
      return false;
  }
  return true;
}

// Calls `visit` with each comment and processing instruction of the prolog
// and with the first other markup, while only blanks (and with `marks`, the
// view's '\x80') stand between them, from `start`. Stops where `visit` returns
// false, at text that is not blank, and after markup that is not closed.
void walkProlog(std::string_view text, size_t start, bool marks,
                const std::function<bool(const Tag&)>& visit) {
  size_t done = start;
  walkTags(
      text,
      [&](const Tag& tag) {
        if (!onlyBlanks(text.substr(done, tag.begin - done), marks) || !visit(tag))
          return false;
        done = tag.end;
        return tag.closed && (tag.kind == TagKind::Comment || tag.kind == TagKind::Instruction);
      },
      start);
}

// Offset of the first "<!ENTITY" declared in the internal subset of the type
// declaration `doctype`, or npos.
size_t entityInSubset(std::string_view text, const Tag& doctype) {
  // Quoted literals are passed over, up to "[" (an internal subset) or ">"
  // (none).
  char quote = 0;
  size_t open = doctype.begin + 9;
  for (; open < doctype.end; ++open) {
    const char c = text[open];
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
  // The subset's markup up to its closing "]": declarations, comments and
  // processing instructions, with parameter-entity references between them.
  size_t found = std::string_view::npos;
  size_t done = open + 1;
  walkTags(
      text.substr(0, doctype.end),
      [&](const Tag& tag) {
        if (text.substr(done, tag.begin - done).find(']') != std::string_view::npos)
          return false;
        if (tag.kind == TagKind::Declaration && text.substr(tag.begin, 8) == "<!ENTITY") {
          found = tag.begin;
          return false;
        }
        done = tag.end;
        return tag.closed;
      },
      done);
  return found;
}

// Where the prolog's walk for entity declarations begins: past UTF-8's
// byte-order mark.
size_t prologStart(std::string_view text) {
  return text.rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : 0;
}

// Offset of the first "<!ENTITY" declared in an internal subset of the prolog,
// or npos.
size_t firstEntityDeclaration(std::string_view text) {
  size_t found = std::string_view::npos;
  walkProlog(text, prologStart(text), true, [&](const Tag& tag) {
    if (tag.kind == TagKind::Declaration && text.substr(tag.begin, 9) == "<!DOCTYPE") {
      found = entityInSubset(text, tag);
      return false;
    }
    // Before the type declaration, only comments and instructions.
    return tag.kind == TagKind::Comment || tag.kind == TagKind::Instruction;
  });
  return found;
}

}  // namespace

bool reachesPastProlog(const std::vector<uint8_t>& head) {
  const AsciiView view(head);
  const std::string_view text = view.text();
  // The walk of firstEntityDeclaration is decided at text that is not blank,
  // or at the first closed markup other than a comment or an instruction:
  // what follows is never looked at. Markup left open at the end may close
  // further on, and blanks at the end may go on to anything.
  bool decided = false;
  bool open = false;
  size_t done = prologStart(text);
  walkTags(
      text,
      [&](const Tag& tag) {
        if (!onlyBlanks(text.substr(done, tag.begin - done), true)) {
          decided = true;
          return false;
        }
        if (!tag.closed) {
          open = true;
          return false;
        }
        done = tag.end;
        decided = tag.kind != TagKind::Comment && tag.kind != TagKind::Instruction;
        return !decided;
      },
      done);
  return decided || (!open && !onlyBlanks(text.substr(done), true));
}

void refuseDeclaredEntities(const std::vector<uint8_t>& bytes, const std::string& path) {
  const AsciiView view(bytes);
  const std::string_view text = view.text();
  const size_t at = firstEntityDeclaration(text);
  if (at == std::string_view::npos)
    return;
  const Position where = positionOf(text, at);
  throw Error(notValidMessage(path, reasonOf(Fault::DeclaresEntities), where.line, where.column));
}

void refuseLateDeclaration(const std::vector<uint8_t>& bytes, const std::string& path) {
  const AsciiView view(bytes);
  const std::string_view text = view.text();
  // A byte-order mark: three bytes in UTF-8, one unit (one '\x80' here) in
  // UTF-16.
  const size_t start = text.rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : text.rfind('\x80', 0) == 0 ? 1 : 0;
  // Only the prolog is looked at: blanks, comments and instructions before
  // the first other markup.
  walkProlog(text, start, false, [&](const Tag& tag) {
    const std::string_view rest = text.substr(tag.begin);
    if (tag.kind == TagKind::Instruction && rest.substr(0, 5) == "<?xml" && rest.size() > 5 &&
        (isBlank(rest[5]) || rest[5] == '?')) {
      if (tag.begin == start)
        return false;
      const Position where = positionOf(text, tag.begin);
      throw Error(
          notValidMessage(path, reasonOf(Fault::LateDeclaration), where.line, where.column));
    }
    return true;
  });
}

void refuseDeepNesting(std::string_view text, const std::string& path) {
  size_t depth = 0;
  walkTags(text, [&](const Tag& tag) {
    if (tag.kind == TagKind::End) {
      depth = depth > 0 ? depth - 1 : 0;
    } else if (tag.kind == TagKind::Start && tag.closed && ++depth > kMaxElementDepth) {
      const Position where = positionOf(text, tag.begin);
      throw Error(notValidMessage(path, tooDeepReason(kMaxElementDepth), where.line, where.column));
    }
    return true;
  });
}

}  // namespace tts::xml
