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
//
// Guard: the same question asked before a commit replaces files, and the
// files kept from other programs until it has: on Linux a write lease on each
// free file (another process's open then waits for the guard's end, and the
// guard sees that it is waiting); where no lease is granted, the question is
// asked again at the end. On Windows the rename of a file another program has
// open fails, which undoes the commit: the guard only asks.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace tts::files {

// The paths among `paths` that another process holds. A path that is not
// there is not held. Never throws.
std::vector<std::string> heldByOthers(const std::vector<std::string>& paths);

class Guard {
 public:
  // Asks about every path as heldByOthers() does, and guards those that are
  // free. Never throws (but the allocator).
  explicit Guard(const std::vector<std::string>& paths);
  // Lets go of every file: an open that waited now goes on.
  ~Guard();
  Guard(const Guard&) = delete;
  Guard& operator=(const Guard&) = delete;

  // The paths another process held when the guard was made.
  const std::vector<std::string>& held() const { return held_; }
  // The paths (as given) whose file another process has opened, or tried to
  // open, or locked since the guard was made, whatever their names now.
  std::vector<std::string> disturbed() const;
  // Stops guarding `path` by a lease (this process is about to open it,
  // which would wait for its own lease); it is asked about again at the end.
  void loosen(const std::string& path);

 private:
  struct Kept;
  std::vector<std::string> held_;
  std::vector<std::unique_ptr<Kept>> kept_;
};

}  // namespace tts::files
