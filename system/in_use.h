// Whether another program holds a file, asked before we replace or read a
// table that the timetable generator may be using.
//
// Windows: the file cannot be opened with share mode 0, or a byte range of it
// is locked (LockFile). Elsewhere: a flock or fcntl lock (classic or OFD) of
// another process, or any other process of the user having the file open,
// read from /proc/*/fd as fuser does: that is how a Windows program under
// Wine holding a table with share mode 0 shows to a native process. A write
// lease, which the system grants only while no other descriptor has the file
// open, answers "free" first without reading /proc.
#pragma once

#include <string>
#include <vector>

namespace tts::files {

// The paths among `paths` that another process holds. A path that is not
// there is not held. Never throws.
std::vector<std::string> heldByOthers(const std::vector<std::string>& paths);

}  // namespace tts::files
