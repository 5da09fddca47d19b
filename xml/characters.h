// Characters that XML 1.0 cannot hold, for what the system writes into a
// document.
//
// The system's ANSI text can carry the C0 controls (other than tab, line feed
// and carriage return), which no XML 1.0 document may contain, not even as a
// character reference. They are left out of every text and attribute value
// set on a document, and counted, so a run can tell the user what was dropped.
#pragma once

#include "xml/writing.h"

namespace tts::xml {

// True when XML 1.0 can hold the character (tab, LF, CR, U+0020 to U+D7FF,
// U+E000 to U+FFFD, U+10000 to U+10FFFF).
bool isXmlChar(char32_t c);

}  // namespace tts::xml
