// Characters that XML 1.0 cannot hold, for what the system writes into a
// document.
//
// The system's ANSI text can carry the C0 controls (other than tab, line feed
// and carriage return), which no XML 1.0 document may contain, not even as a
// character reference. They are left out of every text and attribute value
// set on a document, and counted, so a run can tell the user what was dropped.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tts::xml {

// True when XML 1.0 can hold the character (tab, LF, CR, U+0020 to U+D7FF,
// U+E000 to U+FFFD, U+10000 to U+10FFFF).
bool isXmlChar(char32_t c);

// UTF-8 text without the characters XML 1.0 cannot hold; adds their number to
// `omitted`. Bytes that are not valid UTF-8 are left for the caller's encoder.
std::string withoutNonXmlChars(std::string_view utf8, size_t& omitted);

}  // namespace tts::xml
