// The working folder's lock on Windows: a file opened with share mode 0 and
// deleted when its handle closes.
#include <windows.h>

#include <chrono>
#include <thread>

#include "system/error.h"
#include "system/files.h"
#include "system/folder_lock.h"
#include "system/messages.h"

namespace tts::files {

FolderLock::FolderLock(const std::string& folder, int waitMilliseconds)
    : path_(join(folder, fileName())), handle_(0) {
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMilliseconds);
  for (;;) {
    HANDLE h = CreateFileA(path_.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                           FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (h != INVALID_HANDLE_VALUE) {
      handle_ = reinterpret_cast<intptr_t>(h);
      return;
    }
    DWORD code = GetLastError();
    // Held by another run, or being deleted as that run lets go.
    if (code != ERROR_SHARING_VIOLATION && code != ERROR_ACCESS_DENIED) {
      throw Error(messages::folderNotLocked(folder, systemReason(code)));
    }
    if (std::chrono::steady_clock::now() >= deadline)
      throw Error(busyMessage(folder));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

FolderLock::~FolderLock() {
  CloseHandle(reinterpret_cast<HANDLE>(handle_));
}

}  // namespace tts::files
