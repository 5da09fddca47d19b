// Holders of a file on Windows: share modes and byte-range locks.
#include <windows.h>

#include "system/in_use.h"

namespace tts::files {

namespace {

bool held(const std::string& path) {
  HANDLE h = CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    DWORD code = GetLastError();
    return code == ERROR_SHARING_VIOLATION || code == ERROR_LOCK_VIOLATION;
  }
  // Nobody has it open now; a lock needs an open handle, so none is held.
  CloseHandle(h);
  return false;
}

}  // namespace

std::vector<std::string> heldByOthers(const std::vector<std::string>& paths) {
  std::vector<std::string> found;
  for (const std::string& path : paths) {
    if (held(path))
      found.push_back(path);
  }
  return found;
}

// Nothing is kept: a program that opens a table during the commit makes its
// rename fail (share modes), and the commit is undone.
struct Guard::Kept {};

Guard::Guard(const std::vector<std::string>& paths) : held_(heldByOthers(paths)) {}

Guard::~Guard() = default;

std::vector<std::string> Guard::disturbed() const {
  return {};
}

void Guard::loosen(const std::string&) {}

}  // namespace tts::files
