// The working folder's lock away from Windows: flock on a lock file, checked
// to be the file still named so after the wait.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

#include "system/error.h"
#include "system/files.h"
#include "system/folder_lock.h"
#include "system/messages.h"

namespace tts::files {

FolderLock::FolderLock(const std::string& folder, int waitMilliseconds)
    : path_(join(folder, fileName())), handle_(-1) {
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMilliseconds);
  for (;;) {
    int fd = ::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0) {
      throw Error(
          messages::folderNotLocked(folder, systemReason(static_cast<unsigned long>(errno))));
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
      // The holder before us removes the file as it lets go: the lock counts
      // only on the file that still bears the name.
      struct stat held {};
      struct stat named {};
      if (::fstat(fd, &held) == 0 && ::stat(path_.c_str(), &named) == 0 &&
          held.st_dev == named.st_dev && held.st_ino == named.st_ino) {
        handle_ = fd;
        return;
      }
      ::close(fd);
      continue;
    }
    int code = errno;
    ::close(fd);
    if (code != EWOULDBLOCK && code != EINTR) {
      throw Error(
          messages::folderNotLocked(folder, systemReason(static_cast<unsigned long>(code))));
    }
    if (std::chrono::steady_clock::now() >= deadline)
      throw Error(busyMessage(folder));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

FolderLock::~FolderLock() {
  // Removed while still held, so that a waiting run finds the name free or new.
  ::unlink(path_.c_str());
  ::close(static_cast<int>(handle_));
}

}  // namespace tts::files
