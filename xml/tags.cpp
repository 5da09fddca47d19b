/*
 * walkTags finds each "<", tells the kind of markup from its first characters, and finds where it
 * ends. Comments, CDATA sections, instructions and end tags end at a fixed terminator (pastEnd).
 * Tags and the document type end at the first ">" outside quotes, or outside the internal subset
 * (pastClose). Each piece goes to the visitor, and the walk resumes past it. childSpan rides that
 * walk with a depth count to find one child of the root, and gives up wherever the tags alone
 * could mislead it.
 */
#include "xml/tags.h"

namespace tts::xml {

namespace {

// Equal to npos, so a failed find passes through unchanged; such a piece is reported as running to
// the text's end.
constexpr size_t kOpen = std::string_view::npos;

// Past the first `end` at or after `from`; kOpen when there is none.
size_t pastEnd(std::string_view text, size_t from, std::string_view end) {
  const size_t at = text.find(end, from);
  return at == std::string_view::npos ? kOpen : at + end.size();
}

// Past the ">" that closes the markup opened at `open`, passing over quoted
// values and, with `subset`, a bracketed internal subset; kOpen when none
// does.
size_t pastClose(std::string_view text, size_t open, bool subset) {
  // For a document type "<!DOCTYPE a [<!ENTITY b 'x>'>]>", the ">" inside quotes and the one
  // inside the brackets are passed over, and the result is past the last ">".
  char quote = 0;
  int brackets = 0;
  for (size_t i = open + 1; i < text.size(); ++i) {
    const char c = text[i];
    if (quote) {
      quote = c == quote ? 0 : quote;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (subset && c == '[') {
      ++brackets;
    } else if (subset && c == ']') {
      --brackets;
    } else if (c == '>' && brackets <= 0) {
      return i + 1;
    }
  }
  return kOpen;
}

bool isSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Whether a start or empty tag has an attribute named exactly "xmlns". A
// quoted value that reads like one also says yes, which only costs a cut.
bool declaresDefaultNamespace(std::string_view tag) {
  for (size_t at = tag.find("xmlns"); at != std::string_view::npos;
       at = tag.find("xmlns", at + 1)) {
    // Five is the length of "xmlns", so "xmlns:p=" finds ":" here and is not counted as a default
    // namespace.
    size_t next = at + 5;
    while (next < tag.size() && isSpace(tag[next]))
      ++next;
    if (next < tag.size() && tag[next] == '=')
      return true;
  }
  return false;
}

}  // namespace

void walkTags(std::string_view text, const std::function<bool(const Tag&)>& visit, size_t from) {
  size_t i = from;
  while ((i = text.find('<', i)) != std::string_view::npos) {
    const std::string_view rest = text.substr(i);
    TagKind kind = TagKind::Start;
    size_t end = 0;
    if (rest.substr(0, 4) == "<!--") {
      kind = TagKind::Comment;
      end = pastEnd(text, i + 4, "-->");
    } else if (rest.substr(0, 9) == "<![CDATA[") {
      kind = TagKind::Cdata;
      end = pastEnd(text, i + 9, "]]>");
    } else if (rest.substr(0, 2) == "<?") {
      kind = TagKind::Instruction;
      end = pastEnd(text, i + 2, "?>");
    } else if (rest.substr(0, 2) == "<!") {
      kind = TagKind::Declaration;
      end = pastClose(text, i, true);
    } else if (rest.substr(0, 2) == "</") {
      kind = TagKind::End;
      // An end tag ends at the first ">", with no quotes considered.
      end = pastEnd(text, i, ">");
    } else {
      end = pastClose(text, i, false);
      // The byte before ">" decides, so "<a/>" is Empty; end is at least i + 2 here.
      if (end != kOpen && text[end - 2] == '/')
        kind = TagKind::Empty;
    }
    const Tag tag{kind, i, end == kOpen ? text.size() : end, end != kOpen};
    if (!visit(tag))
      return;
    // An unclosed piece ends at the text's size, so the loop stops after visiting it.
    i = tag.end;
  }
}

std::string_view tagName(std::string_view text, const Tag& tag) {
  // Skips "</" for an end tag and "<" otherwise.
  size_t from = tag.begin + (tag.kind == TagKind::End ? 2 : 1);
  size_t to = from;
  while (to < tag.end && !isSpace(text[to]) && text[to] != '/' && text[to] != '>')
    ++to;
  return text.substr(from, to - from);
}

std::optional<std::pair<size_t, size_t>> childSpan(std::string_view text, std::string_view name) {
  size_t depth = 0;
  bool rootSeen = false;
  size_t begin = 0;
  size_t childDepth = 0;  // the depth inside the child; 0 outside it
  std::optional<std::pair<size_t, size_t>> span;
  walkTags(text, [&](const Tag& tag) {
    const std::string_view markup = text.substr(tag.begin, tag.end - tag.begin);
    switch (tag.kind) {
      case TagKind::Declaration:
        // A document type stops the walk with no span.
        return false;
      case TagKind::Comment:
      case TagKind::Cdata:
      case TagKind::Instruction:
        return true;
      case TagKind::Start:
      case TagKind::Empty: {
        if (!tag.closed)
          return false;
        if (childDepth) {
          childDepth += tag.kind == TagKind::Start ? 1 : 0;
          return true;
        }
        if (!rootSeen) {
          rootSeen = true;
          // An empty root has no children.
          if (tag.kind == TagKind::Empty || declaresDefaultNamespace(markup))
            return false;
          depth = 1;
          return true;
        }
        // Depth 1 means directly inside the root. For "<r><x/><c><c/></c></r>" and name "c", <x/>
        // leaves the depth at 1 and the first <c> matches. The inner <c/> adds nothing, and </c>
        // brings childDepth to 0, so the span runs from that first <c> to past </c>.
        if (depth == 1 && tagName(text, tag) == name) {
          if (declaresDefaultNamespace(markup))
            return false;
          if (tag.kind == TagKind::Empty) {
            span = std::pair{tag.begin, tag.end};
            return false;
          }
          begin = tag.begin;
          childDepth = 1;
          return true;
        }
        // Other elements only deepen the count; an empty tag opens nothing.
        depth += tag.kind == TagKind::Start ? 1 : 0;
        return true;
      }
      case TagKind::End:
        if (!tag.closed)
          return false;
        if (childDepth) {
          if (--childDepth == 0) {
            span = std::pair{begin, tag.end};
            return false;
          }
          return true;
        }
        // An end tag before any start tag stops the walk.
        if (depth == 0)
          return false;
        --depth;
        // Once the root closes, the walk stops, so markup after it is never searched.
        return depth > 0;
    }
    return false;
  });
  return span;
}

}  // namespace tts::xml
