// Table files away from Windows: POSIX descriptors and flock.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "dbase/messages.h"
#include "dbase/table_file.h"
#include "system/error.h"
#include "system/files.h"
#include "system/in_use.h"
#include "system/text.h"

namespace tts::dbase {

namespace {

constexpr intptr_t kClosed = -1;

std::string reason(int code) {
  return files::systemReason(static_cast<unsigned long>(code));
}

int fdOf(intptr_t handle) {
  return static_cast<int>(handle);
}

// Takes the lock `operation` (without waiting) on `fd`, again after an
// interruption. A refusal closes `fd` and throws: "in use" when another holds
// the lock, otherwise the message `failure` makes of the reason.
template <typename Failure>
void lockOrClose(int fd, int operation, const std::string& label, Failure failure) {
  while (::flock(fd, operation | LOCK_NB) != 0) {
    if (errno == EINTR)
      continue;
    const int code = errno;
    ::close(fd);
    if (code == EWOULDBLOCK)
      throw Error(messages::inUse(label));
    throw Error(failure(label, reason(code)));
  }
}

}  // namespace

TableFile::TableFile(const std::string& path, Access access)
    : label_(files::pathForMessage(path)), handle_(kClosed) {
  // An exclusive open keeps out every other holder a native program can see:
  // fcntl locks and processes that merely have the file open (a Windows
  // program under Wine), not only the flock that the shared opens take.
  if (access == Access::Exclusive && !files::heldByOthers({path}).empty())
    throw Error(messages::inUse(label_));
  int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0 && access == Access::Shared && (errno == EACCES || errno == EROFS)) {
    fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    writable_ = false;
  }
  if (fd < 0) {
    if (errno == ENOENT || errno == ENOTDIR)
      throw Error(messages::missing(label_));
    throw Error(messages::cannotOpen(label_, reason(errno)));
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    throw Error(messages::cannotOpen(label_, messages::notAFile()));
  }
  lockOrClose(fd, access == Access::Exclusive ? LOCK_EX : LOCK_SH, label_, messages::cannotOpen);
  handle_ = fd;
}

TableFile::TableFile(const std::string& path)
    : label_(files::pathForMessage(path)), handle_(kClosed) {
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0)
    throw Error(messages::cannotCreate(label_, reason(errno)));
  lockOrClose(fd, LOCK_EX, label_, messages::cannotCreate);
  if (::ftruncate(fd, 0) != 0) {
    int code = errno;
    ::close(fd);
    throw Error(messages::cannotCreate(label_, reason(code)));
  }
  handle_ = fd;
}

TableFile::~TableFile() {
  if (handle_ != kClosed)
    ::close(fdOf(handle_));
}

uint64_t TableFile::size() {
  struct stat st {};
  if (::fstat(fdOf(handle_), &st) != 0)
    throw Error(messages::cannotRead(label_, reason(errno)));
  return static_cast<uint64_t>(st.st_size);
}

size_t TableFile::read(uint64_t offset, uint8_t* data, size_t size) {
  const int fd = fdOf(handle_);
  size_t done = 0;
  while (done < size) {
    ssize_t n = ::pread(fd, data + done, size - done, static_cast<off_t>(offset + done));
    if (n < 0) {
      if (errno == EINTR)
        continue;
      throw Error(messages::cannotRead(label_, reason(errno)));
    }
    if (n == 0)
      break;  // the end of the file
    done += static_cast<size_t>(n);
  }
  return done;
}

void TableFile::write(uint64_t offset, const uint8_t* data, size_t size) {
  const int fd = fdOf(handle_);
  size_t done = 0;
  while (done < size) {
    ssize_t n = ::pwrite(fd, data + done, size - done, static_cast<off_t>(offset + done));
    if (n < 0) {
      if (errno == EINTR)
        continue;
      throw Error(messages::cannotWrite(label_, reason(errno)));
    }
    done += static_cast<size_t>(n);
  }
}

void TableFile::truncate(uint64_t size) {
  if (::ftruncate(fdOf(handle_), static_cast<off_t>(size)) != 0) {
    throw Error(messages::cannotWrite(label_, reason(errno)));
  }
}

void TableFile::close() {
  if (handle_ == kClosed)
    return;
  int fd = fdOf(handle_);
  handle_ = kClosed;
  if (::close(fd) != 0)
    throw Error(messages::cannotWrite(label_, reason(errno)));
}

}  // namespace tts::dbase
