// The few calls the portable file helpers (files.cpp) make of the system, with
// one implementation in files_posix.cpp and one in files_win.cpp. Only the
// file helpers include this. Nothing here throws but the allocator: a failed
// call gives the system's error code (errno, GetLastError()) for
// systemReason().
#pragma once

#include <string>

namespace tts::files::os {

// The separator join() puts between a folder and a name, and every character
// after which a folder part ends ("/" here; "\", "/" and a drive's ":" on
// Windows).
extern const char kSeparator;
extern const char kSeparators[];

// Creates the folder `path`; false with `error` set when it could not.
bool makeFolder(const std::string& path, unsigned long& error);

// True when `error` says that an entry of that name already exists.
bool alreadyExists(unsigned long error);

// Makes `to` a second name of the file `from` (a hard link); false with
// `error` set when it could not.
bool link(const std::string& from, const std::string& to, unsigned long& error);

// True when `error` of link() says only that the disk has no such links, so
// that a copy has to be written instead.
bool noLinksHere(unsigned long error);

// Gives the file or folder `from` the path `to`, replacing a file there when
// `replacing`; the change is on disk when it returns true. False with `error`
// set when it could not.
bool rename(const std::string& from, const std::string& to, bool replacing, unsigned long& error);

}  // namespace tts::files::os
