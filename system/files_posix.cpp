// File-system helpers away from Windows (POSIX, UTF-8 paths).
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <strings.h>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <utility>

#include "system/error.h"
#include "system/fault.h"
#include "system/files.h"
#include "system/files_system.h"
#include "system/messages.h"
#include "system/text.h"

namespace tts::files {

namespace {

// Reads errno at the moment of the call, so it must come right after the failing call, before
// anything else can change errno.
std::string reason() {
  return systemReason(static_cast<unsigned long>(errno));
}

}  // namespace

// Maps errno values onto the shared reasons. Codes with no case here are worded by
// unknownSystemError() with their number.
std::string systemReason(unsigned long code) {
  using messages::Reason;
  switch (static_cast<int>(code)) {
    case ENOENT:
      return messages::reasonText(Reason::Missing);
    case ENOTDIR:
      return messages::reasonText(Reason::FolderMissing);
    case EACCES:
    case EPERM:
      return messages::reasonText(Reason::Denied);
    case EROFS:
      return messages::reasonText(Reason::ReadOnlyDisk);
    case ENOSPC:
      return messages::reasonText(Reason::DiskFull);
    case EISDIR:
      return messages::reasonText(Reason::IsFolder);
    case EBUSY:
    case ETXTBSY:
      return messages::reasonText(Reason::InUse);
    case EIO:
      return messages::reasonText(Reason::DiskError);
    case ENAMETOOLONG:
      return messages::reasonText(Reason::NameTooLong);
    case EEXIST:
      return messages::reasonText(Reason::Exists);
    case ENOTEMPTY:
      return messages::reasonText(Reason::FolderNotEmpty);
    case ELOOP:
      return messages::reasonText(Reason::TooManySymbolicLinks);
    case EXDEV:
      return messages::reasonText(Reason::OtherDisk);
    case EMFILE:
    case ENFILE:
      return messages::reasonText(Reason::TooManyOpen);
    case EFBIG:
      return messages::reasonText(Reason::FileTooBig);
    case EDQUOT:
      return messages::reasonText(Reason::QuotaExceeded);
    case ENOMEM:
      return messages::reasonText(Reason::NoMemory);
    case EINVAL:
      return messages::reasonText(Reason::BadOperation);
    case EAGAIN:
      return messages::reasonText(Reason::NotAvailableNow);
    case ETIMEDOUT:
      return messages::reasonText(Reason::TimedOut);
    case ESTALE:
      return messages::reasonText(Reason::StaleNetworkFile);
    case ENXIO:
    case ENODEV:
      return messages::reasonText(Reason::NoDevice);
    case EMLINK:
      return messages::reasonText(Reason::TooManyLinks);
    default:
      return messages::unknownSystemError(static_cast<unsigned long>(code));
  }
}

// Paths here are UTF-8 and messages are 8-bit ANSI text, so a path is converted before it goes
// into a message.
std::string pathForMessage(const std::string& path) {
  return ansiFromUtf8(path);
}

// stat() follows symbolic links, so a link to a regular file counts as existing. kindOf() uses
// lstat() instead.
bool exists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool isFolder(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// An entry that lstat() finds under the exact name wins, even a dangling link. Otherwise the first
// entry of list() equal to `name` ignoring letter case is taken, in whatever order list() gives.
std::string findEntry(const std::string& folder, const std::string& name) {
  std::string exact = join(folder, name);
  struct stat st {};
  if (::lstat(exact.c_str(), &st) == 0)
    return exact;
  for (const std::string& entry : list(folder)) {
    if (::strcasecmp(entry.c_str(), name.c_str()) == 0)
      return join(folder, entry);
  }
  return exact;
}

// The check counts the step. When it is the armed one, this returns false without touching the
// disk.
bool removeQuietly(const std::string& path) {
  if (fault::failsQuietly())
    return false;
  bool removed = ::unlink(path.c_str()) == 0;
  fault::after();
  return removed;
}

void remove(const std::string& path) {
  fault::before("borrar");
  // A file already gone (ENOENT) is not an error, so removing twice does no harm.
  if (::unlink(path.c_str()) != 0 && errno != ENOENT)
    throw Error(messages::fileNotRemoved(path, reason()));
  fault::after();
}

// lstat() does not follow links, so a symbolic link is neither File nor Folder and comes out as
// Other.
Kind kindOf(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0)
    return Kind::None;
  if (S_ISREG(st.st_mode))
    return Kind::File;
  if (S_ISDIR(st.st_mode))
    return Kind::Folder;
  return Kind::Other;
}

bool sameFile(const std::string& a, const std::string& b) {
  struct stat first {};
  struct stat second {};
  // Two names of one file share device and inode, so hard links compare equal. Both paths must
  // exist.
  return ::lstat(a.c_str(), &first) == 0 && ::lstat(b.c_str(), &second) == 0 &&
         first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

namespace {

// fsync of what is open at `path` with `flags`; `notSynced` words the failure.
void syncPath(const std::string& path, int flags,
              std::string (*notSynced)(const std::string&, const std::string&)) {
  fault::before("sincronizar");
  int fd = ::open(path.c_str(), flags | O_CLOEXEC);
  if (fd < 0)
    throw Error(notSynced(path, reason()));
  int done;
  // An fsync() interrupted by a signal is retried; any other result ends the loop.
  while ((done = ::fsync(fd)) != 0 && errno == EINTR) {
  }
  // errno is saved before close(), which may overwrite it, so the message gives the reason fsync()
  // failed.
  int code = errno;
  ::close(fd);
  if (done != 0) {
    throw Error(notSynced(path, systemReason(static_cast<unsigned long>(code))));
  }
  fault::after();
}

}  // namespace

void syncFile(const std::string& path) {
  syncPath(path, O_RDONLY, messages::fileNotSynced);
}

void syncFolder(const std::string& path) {
  // An empty path stands for the current folder. O_DIRECTORY makes the open fail when the path is
  // not a folder.
  syncPath(path.empty() ? "." : path, O_RDONLY | O_DIRECTORY, messages::folderNotSynced);
}

bool syncFolderQuietly(const std::string& path) {
  if (fault::failsQuietly())
    return false;
  const int fd = ::open(path.empty() ? "." : path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0)
    return false;
  int done;
  while ((done = ::fsync(fd)) != 0 && errno == EINTR) {
  }
  ::close(fd);
  // The step is completed even when fsync() failed; the result tells the caller.
  fault::after();
  return done == 0;
}

std::string fullPath(const std::string& path) {
  if (path.empty() || path.front() == '/')
    return path;
  char* current = ::getcwd(nullptr, 0);
  if (!current)
    return path;
  // A leading "./" is dropped before joining. With current folder "/home/u", both "./a/b" and
  // "a/b" give "/home/u/a/b".
  std::string full = join(current, path.rfind("./", 0) == 0 ? path.substr(2) : path);
  std::free(current);
  return full;
}

// handle_ holds the file descriptor. A failed open throws from the constructor, so the destructor
// never closes an unopened file.
InputFile::InputFile(const std::string& path) : path_(path) {
  handle_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (handle_ < 0)
    throw Error(messages::fileNotRead(path, reason()));
}

InputFile::~InputFile() {
  ::close(static_cast<int>(handle_));
}

size_t InputFile::read(uint8_t* into, size_t size) {
  size_t done = 0;
  while (done < size) {
    // Loops until `size` bytes are in or the file ends: a short read is continued and EINTR is
    // retried.
    const ssize_t n = ::read(static_cast<int>(handle_), into + done, size - done);
    if (n < 0) {
      if (errno == EINTR)
        continue;
      throw Error(messages::fileNotRead(std::as_const(path_), reason()));
    }
    if (n == 0)
      break;
    done += static_cast<size_t>(n);
  }
  return done;
}

OutputFile::OutputFile(const std::string& path) : path_(path) {
  // The fault step begins here and ends in close(), which calls fault::after(). Mode 0666 is
  // reduced by the process umask.
  fault::before("escribir");
  handle_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (handle_ < 0)
    throw Error(messages::fileNotWritten(path, reason()));
}

OutputFile::~OutputFile() {
  if (open_)
    ::close(static_cast<int>(handle_));
}

void OutputFile::write(const uint8_t* bytes, size_t size) {
  size_t done = 0;
  // write() may take fewer bytes than asked, so the loop continues from where it stopped until all
  // are written.
  while (done < size) {
    ssize_t n = ::write(static_cast<int>(handle_), bytes + done, size - done);
    if (n < 0) {
      if (errno == EINTR)
        continue;
      throw Error(messages::fileNotWritten(std::as_const(path_), reason()));
    }
    done += static_cast<size_t>(n);
  }
}

void OutputFile::close() {
  // Cleared before the close, so the destructor never closes the descriptor a second time, even
  // when close() fails and throws.
  open_ = false;
  if (::close(static_cast<int>(handle_)) != 0)
    throw Error(messages::fileNotWritten(std::as_const(path_), reason()));
  fault::after();
}

void removeTreeQuietly(const std::string& path) {
  if (fault::failsQuietly())
    return;
  std::error_code ignored;
  // The error_code form of remove_all() reports failures there instead of throwing, and they are
  // dropped.
  std::filesystem::remove_all(path, ignored);
  fault::after();
}

std::vector<std::string> list(const std::string& folder) {
  std::vector<std::string> names;
  // An empty folder name lists the current folder. A folder that cannot be opened gives an empty
  // list.
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (!dir)
    return names;
  while (dirent* entry = ::readdir(dir)) {
    std::string name = entry->d_name;
    if (name != "." && name != "..")
      names.push_back(name);
  }
  ::closedir(dir);
  return names;
}

const char os::kSeparator = '/';
const char os::kSeparators[] = "/";

bool os::makeFolder(const std::string& path, unsigned long& error) {
  if (::mkdir(path.c_str(), 0777) == 0)
    return true;
  error = static_cast<unsigned long>(errno);
  return false;
}

bool os::alreadyExists(unsigned long error) {
  return error == EEXIST;
}

bool os::link(const std::string& from, const std::string& to, unsigned long& error) {
  if (::link(from.c_str(), to.c_str()) == 0)
    return true;
  error = static_cast<unsigned long>(errno);
  return false;
}

// Only these errors mean a copy should be written instead. Any other link() failure, such as an
// existing `to`, makes addName() throw.
bool os::noLinksHere(unsigned long error) {
  return error == EPERM || error == EOPNOTSUPP || error == EMLINK || error == EXDEV;
}

// The replacing flag is unused here, since POSIX rename() replaces an existing file at `to` in one
// step on its own.
bool os::rename(const std::string& from, const std::string& to, bool, unsigned long& error) {
  if (::rename(from.c_str(), to.c_str()) == 0)
    return true;
  error = static_cast<unsigned long>(errno);
  return false;
}

}  // namespace tts::files
