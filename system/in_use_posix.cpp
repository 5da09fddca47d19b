// Holders of a file away from Windows: locks, then whether anything else has
// the file open: a write lease when the system grants one, else the open files
// of the user's processes. A guard keeps the leases it took until its end.
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <memory>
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

// A write lease on `fd`, which the system grants only while no other
// descriptor anywhere has the file open (a mapping counts as an open). False
// also when it cannot say (another user's file, a file system without
// leases); and a refusal may be for a descriptor of this process's own, so on
// false the caller looks at the processes' open files, which is slower by far
// (all of /proc).
bool takeLease(int fd) {
#if defined(F_SETLEASE) && defined(F_SETSIG)
  // While the lease stands, another process's open waits and this one is
  // told by a signal: SIGURG, which does nothing unless handled, instead of
  // SIGIO, which would end the program.
  if (::fcntl(fd, F_SETSIG, SIGURG) != 0)
    return false;
  return ::fcntl(fd, F_SETLEASE, F_WRLCK) == 0;
#else
  (void)fd;
  return false;
#endif
}

// Whether the lease taken on `fd` still stands unbroken: an open by another
// process starts breaking it (and waits), and the lease then reads as what it
// is being broken to; one broken by force after the system's wait is gone.
bool leaseStands(int fd) {
#ifdef F_GETLEASE
  return ::fcntl(fd, F_GETLEASE) == F_WRLCK;
#else
  (void)fd;
  return false;
#endif
}

void dropLease(int fd) {
#ifdef F_SETLEASE
  ::fcntl(fd, F_SETLEASE, F_UNLCK);
#else
  (void)fd;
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

// One file under guard: a descriptor of it (so that it is known whatever its
// names become), and whether a lease keeps it.
struct Guard::Kept {
  std::string path;
  int fd = -1;
  FileId id;
  bool leased = false;
};

Guard::Guard(const std::vector<std::string>& paths) {
  std::vector<const Kept*> unleased;
  for (const std::string& path : paths) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW);
    if (fd < 0)
      continue;
    struct stat st {};
    const bool locked = lockedByOther(fd);
    if (locked || ::fstat(fd, &st) != 0) {
      if (locked)
        held_.push_back(path);
      ::close(fd);
      continue;
    }
    auto kept = std::make_unique<Kept>();
    kept->path = path;
    kept->fd = fd;
    kept->id = {st.st_dev, st.st_ino};
    kept->leased = takeLease(fd);
    if (!kept->leased)
      unleased.push_back(kept.get());
    kept_.push_back(std::move(kept));
  }
  if (unleased.empty())
    return;
  std::set<FileId> wanted;
  for (const Kept* kept : unleased)
    wanted.insert(kept->id);
  const std::set<FileId> open = openElsewhere(wanted);
  for (const Kept* kept : unleased) {
    if (open.count(kept->id))
      held_.push_back(kept->path);
  }
}

Guard::~Guard() {
  for (const auto& kept : kept_) {
    if (kept->leased)
      dropLease(kept->fd);
    ::close(kept->fd);
  }
}

std::vector<std::string> Guard::disturbed() const {
  std::vector<std::string> found;
  std::set<FileId> wanted;
  for (const auto& kept : kept_) {
    if (kept->leased ? !leaseStands(kept->fd) : lockedByOther(kept->fd))
      found.push_back(kept->path);
    else if (!kept->leased)
      wanted.insert(kept->id);
  }
  if (wanted.empty())
    return found;
  const std::set<FileId> open = openElsewhere(wanted);
  for (const auto& kept : kept_) {
    if (!kept->leased && open.count(kept->id) &&
        std::find(found.begin(), found.end(), kept->path) == found.end())
      found.push_back(kept->path);
  }
  return found;
}

void Guard::loosen(const std::string& path) {
  for (const auto& kept : kept_) {
    if (kept->path == path && kept->leased) {
      dropLease(kept->fd);
      kept->leased = false;
    }
  }
}

std::vector<std::string> heldByOthers(const std::vector<std::string>& paths) {
  return Guard(paths).held();
}

}  // namespace tts::files
