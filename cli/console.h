// Where transtempax's text goes. The tool's text is the system's 8-bit text
// (the ANSI code page). On Linux it is written as UTF-8. On Windows, to a
// console it is written as Unicode with WriteConsoleW, so accents show right
// whatever the console's code page; redirected to a file or a pipe it stays in
// the ANSI code page, as other Windows programs read it. A write that fails
// (a full disk, a closed output) is told by the result; errno then says why
// where the C library set it.
#pragma once

#include <string>

namespace tts::cli {

enum class Stream { Out, Err };

// Writes system text to standard output or standard error and flushes it;
// false when not all of it could be written.
bool writeText(Stream stream, const std::string& text);

}  // namespace tts::cli
