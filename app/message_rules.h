// Two small rules of the window program's texts, portable: the full stop the
// error report adds, and the default extension of the open dialog. Nothing
// here throws but the allocator.
#pragma once

#include <string>

namespace tts::app {

// The message as the error report shows it: a full stop appended to a
// non-empty message that does not already end in one.
std::string withFullStop(std::string message);

// The chosen path with ".xml" added when its name (after the last "\", "/" or
// ":", as Windows splits a path) has no extension: the dialog's default
// extension, which Wine's dialog does not add itself.
std::string withDefaultExtension(const std::string& path);

}  // namespace tts::app
