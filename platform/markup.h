// Text as the character data or attribute value of XML or HTML: the five
// markup characters written as references. Works on any 8-bit text (ANSI or
// UTF-8) byte by byte. Nothing here throws but the allocator.
#pragma once

#include <string>
#include <string_view>

namespace tts {

// `text` with & < > " ' as &amp; &lt; &gt; &quot; &#39;.
std::string escapedMarkup(std::string_view text);

// Appends escapedMarkup(text) to `out`.
void appendEscapedMarkup(std::string& out, std::string_view text);

}  // namespace tts
