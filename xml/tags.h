// The one quick walk over the markup of a document's text, for the checks,
// cuts and encodings the service makes without a parser (the entity and
// declaration checks of the prolog, the depth check, the cut of the old
// output section, the 8-bit encoder): it follows tags,
// comments, CDATA sections, processing instructions, the document type (its
// internal subset included) and quoted attribute values, and nothing else. It
// checks nothing: on a malformed text it still walks, and the parser that
// reads the text afterwards refuses it.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string_view>
#include <utility>

namespace tts::xml {

enum class TagKind {
  Start,        // <name ...>
  End,          // </name>
  Empty,        // <name .../>
  Comment,      // <!-- -->
  Cdata,        // <![CDATA[ ]]>
  Instruction,  // <? ?>, the XML declaration included
  Declaration,  // any other <! ...>: the document type
};

struct Tag {
  TagKind kind;
  size_t begin;  // at its "<"
  size_t end;    // past its ">", or the text's end when it is not closed
  bool closed;
};

// Calls `visit` with each piece of markup in the text from `from` on, in
// order, until it returns false. Offsets are the text's.
void walkTags(std::string_view text, const std::function<bool(const Tag&)>& visit, size_t from = 0);

// The name in a start, end or empty tag.
std::string_view tagName(std::string_view text, const Tag& tag);

// Where the root's first child element named `name` (no prefix) lies in the
// text: from its "<" to past its end tag's ">". Nothing when the root has no
// such child, when the text has a document type (which could give elements
// attributes or a namespace), when the root or that child declares a default
// namespace (which would put the child in it), or when the child is not
// closed.
std::optional<std::pair<size_t, size_t>> childSpan(std::string_view text, std::string_view name);

}  // namespace tts::xml
