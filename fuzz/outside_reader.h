// A second reader for what the system saves, apart from the document service.
#pragma once

#include <string>

namespace tts::fuzz {

// True when a strict XML reader other than the document service finds the
// file well-formed XML 1.0 with namespaces.
bool readsAsWellFormed(const std::string& path);

}  // namespace tts::fuzz
