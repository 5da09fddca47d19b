// What the document service refuses before any parser sees the file, the same
// on every build.
//
// A document whose type declaration declares entities (in its internal subset)
// is refused: an entity can expand without bound, reach outside the file, or
// read differently on each back end. A type declaration that only names the
// root, or names an external DTD (which is never loaded), is accepted. So is
// a document nested deeper than any parser of the system reads.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tts::xml {

// Throws Error naming the file, with line and column, when the prolog of the
// file's bytes (UTF-8, UTF-16 or an 8-bit encoding) holds a type declaration
// whose internal subset declares an entity.
void refuseDeclaredEntities(const std::vector<uint8_t>& bytes, const std::string& path);

// Whether `head`, the first bytes of a file, reach past what
// refuseDeclaredEntities looks at: it then refuses on them what it refuses on
// the whole file, in the same words, at the same place. A file can be read
// that far and no further before the check, and its bytes handed on to a
// parser a piece at a time.
bool reachesPastProlog(const std::vector<uint8_t>& head);

// Throws Error naming the file, with line and column, when an XML declaration
// stands anywhere but at the very start of the file (after a byte-order mark).
// Some parsers pass over blanks before it; XML does not allow them.
void refuseLateDeclaration(const std::vector<uint8_t>& bytes, const std::string& path);

// Elements may nest this deep, as libxml2 lets them by default.
constexpr size_t kMaxElementDepth = 256;

// Throws Error naming the file, with line and column, at the first element
// nested deeper than kMaxElementDepth in the decoded text (UTF-8). For a
// parser that sets no such bound itself (Wine's component ignores the one it
// is given); the scan only follows tags, comments, CDATA sections, processing
// instructions and quoted values, and leaves every other fault to the parser.
void refuseDeepNesting(std::string_view text, const std::string& path);

}  // namespace tts::xml
