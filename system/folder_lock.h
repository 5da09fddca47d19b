// The lock of the working folder that serialises our own runs (exports and
// imports, of the window and of the command-line tool, on one machine).
//
// It is the file "~transtempax.bloqueo" in the working folder, held with an
// exclusive lock (flock; Windows: share mode 0, deleted on close) for as long
// as the object lives, and removed when it goes.
#pragma once

#include <cstdint>
#include <string>

namespace tts::files {

class FolderLock {
 public:
  // How long a run waits for another run's lock before giving up.
  static constexpr int kWaitMilliseconds = 3000;

  // Takes the lock of `folder`, waiting up to `waitMilliseconds` while
  // another run holds it. Throws Error "La carpeta de trabajo '...' está
  // ocupada por otra transferencia ..." when it stays held, and the file
  // service's reason when the lock file cannot be made.
  explicit FolderLock(const std::string& folder, int waitMilliseconds = kWaitMilliseconds);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  // The name of the lock file inside the folder.
  static const char* fileName();
  // The message of a lock that stayed held.
  static std::string busyMessage(const std::string& folder);

 private:
  std::string path_;
  intptr_t handle_;
};

}  // namespace tts::files
