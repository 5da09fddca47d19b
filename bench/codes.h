// Subject codes at scale: the subjects table written from a document whose
// list MATERIAS holds many distinct codes, to show how the de-duplication of
// codes grows with their number.
#pragma once

#include <cstddef>
#include <string>

namespace tts::bench {

// Writes an interchange document whose MATERIAS holds `distinct` different
// codes, with accented capitals and small letters, each fourth one followed by
// a record repeating it in other letters' case (which adds no row).
void writeCodesDocument(const std::string& path, size_t distinct);

}  // namespace tts::bench
