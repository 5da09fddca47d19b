// Holders of a file away from Windows: locks, then whether anything else has
// the file open: a write lease when the system grants one, else the open files
// of the user's processes.
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <set>
#include <utility>

#include "system/files.h"
#include "system/in_use.h"

namespace tts::files {

namespace {

using FileId = std::pair<dev_t, ino_t>;

// A flock, or a classic or OFD fcntl lock, that another process holds.
bool lockedByOther(int fd) {
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0)
    return errno == EWOULDBLOCK;
  ::flock(fd, LOCK_UN);
#ifdef F_OFD_GETLK
  struct flock probe {};
  probe.l_type = F_WRLCK;
  probe.l_whence = SEEK_SET;
  probe.l_start = 0;
  probe.l_len = 0;
  if (::fcntl(fd, F_OFD_GETLK, &probe) == 0 && probe.l_type != F_UNLCK)
    return true;
#endif
  return false;
}

// Whether `fd` is the file's only open description anywhere: the system grants
// a write lease only then (a mapping counts as an open). False also when it
// cannot say (another user's file, a file system without leases); and a
// refusal may be for a descriptor of this process's own, so on false the
// caller looks at the processes' open files, which is slower by far (all of
// /proc).
bool aloneByLease(int fd) {
#if defined(F_SETLEASE) && defined(F_SETSIG)
  // While the lease stands, another process's open waits and this one is
  // told by a signal: SIGURG, which does nothing unless handled, instead of
  // SIGIO, which would end the program.
  if (::fcntl(fd, F_SETSIG, SIGURG) != 0)
    return false;
  if (::fcntl(fd, F_SETLEASE, F_WRLCK) != 0)
    return false;
  ::fcntl(fd, F_SETLEASE, F_UNLCK);
  return true;
#else
  (void)fd;
  return false;
#endif
}

bool isNumber(const char* name) {
  if (!*name)
    return false;
  for (; *name; ++name) {
    if (*name < '0' || *name > '9')
      return false;
  }
  return true;
}

// The files among `wanted` that a process other than this one has open. Only
// the user's own processes can be read; the others are passed over.
std::set<FileId> openElsewhere(const std::set<FileId>& wanted) {
  std::set<FileId> found;
  DIR* proc = ::opendir("/proc");
  if (!proc)
    return found;
  const long self = static_cast<long>(::getpid());
  while (dirent* process = ::readdir(proc)) {
    if (!isNumber(process->d_name) || std::atol(process->d_name) == self)
      continue;
    const std::string fdFolder = std::string("/proc/") + process->d_name + "/fd";
    DIR* fds = ::opendir(fdFolder.c_str());
    if (!fds)
      continue;
    while (dirent* entry = ::readdir(fds)) {
      if (!isNumber(entry->d_name))
        continue;
      struct stat st {};
      if (::stat((fdFolder + "/" + entry->d_name).c_str(), &st) == 0 &&
          wanted.count({st.st_dev, st.st_ino}))
        found.insert({st.st_dev, st.st_ino});
    }
    ::closedir(fds);
  }
  ::closedir(proc);
  return found;
}

}  // namespace

std::vector<std::string> heldByOthers(const std::vector<std::string>& paths) {
  std::vector<std::string> held;
  std::vector<std::pair<std::string, FileId>> candidates;
  for (const std::string& path : paths) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW);
    if (fd < 0)
      continue;
    struct stat st {};
    const bool locked = lockedByOther(fd);
    const bool alone = !locked && aloneByLease(fd);
    const bool known = ::fstat(fd, &st) == 0;
    ::close(fd);
    if (locked)
      held.push_back(path);
    else if (known && !alone)
      candidates.push_back({path, {st.st_dev, st.st_ino}});
  }
  if (candidates.empty())
    return held;
  std::set<FileId> wanted;
  for (const auto& candidate : candidates)
    wanted.insert(candidate.second);
  const std::set<FileId> open = openElsewhere(wanted);
  for (const auto& [path, id] : candidates) {
    if (open.count(id))
      held.push_back(path);
  }
  return held;
}

}  // namespace tts::files
