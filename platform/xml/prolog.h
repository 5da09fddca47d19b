// What the document service refuses before any parser sees the file, the same
// on every build.
//
// A document whose type declaration declares entities (in its internal subset)
// is refused: an entity can expand without bound, reach outside the file, or
// read differently on each back end. A type declaration that only names the
// root, or names an external DTD (which is never loaded), is accepted.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tts::xml {

// Throws Error naming the file, with line and column, when the prolog of the
// file's bytes (UTF-8, UTF-16 or an 8-bit encoding) holds a type declaration
// whose internal subset declares an entity.
void refuseDeclaredEntities(const std::vector<uint8_t>& bytes, const std::string& path);

}  // namespace tts::xml
