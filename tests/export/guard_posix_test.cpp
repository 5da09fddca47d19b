// Another process that opens, flocks or fcntl-locks PROFT.DBF while an export
// runs, at every file operation of the export (held up there, so that the
// other process's moment falls inside it) and at random moments: whatever the
// export says, the file the other process holds is the PROFT.DBF of the
// working folder afterwards, and the folder is the set the message names.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>

#include "dbase/messages.h"
#include "system/fault.h"
#include "system/files.h"
#include "tests/export/commit_fixture.h"
#include "tests/support/fault_scope.h"

namespace tts::testing {
namespace {

struct Hold {
  const char* title;
  std::function<bool(int fd)> take;  // after the open; false when it failed
};

bool lockRange(int fd, int command) {
  struct flock lock {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  return ::fcntl(fd, command, &lock) == 0;
}

const Hold kHolds[] = {
    {"Open", [](int) { return true; }},
    {"Flock", [](int fd) { return ::flock(fd, LOCK_EX) == 0; }},
    {"FcntlLock", [](int fd) { return lockRange(fd, F_SETLKW); }},
    {"OfdLock", [](int fd) { return lockRange(fd, F_OFD_SETLKW); }},
};

// Another process that, told to, opens a file and holds it, and says which
// file (its inode) it holds.
class Opener {
 public:
  Opener(const std::string& path, const Hold& hold, long delayMicroseconds = -1)
      : waits_(delayMicroseconds < 0) {
    if (::pipe(go_) != 0 || ::pipe(said_) != 0 || ::pipe(end_) != 0)
      throw std::runtime_error("pipe");
    pid_ = ::fork();
    if (pid_ == 0) {
      // Only the ends the child reads from or writes to, so that it sees
      // the end of the parent's.
      ::close(go_[1]);
      ::close(said_[0]);
      ::close(end_[1]);
      char c = 0;
      if (delayMicroseconds < 0) {
        if (::read(go_[0], &c, 1) != 1)
          std::_Exit(3);
      } else {
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds));
      }
      const int fd = ::open(path.c_str(), O_RDWR);
      struct stat st {};
      if (fd < 0 || !hold.take(fd) || ::fstat(fd, &st) != 0)
        std::_Exit(4);
      const ino_t inode = st.st_ino;
      if (::write(said_[1], &inode, sizeof inode) != sizeof inode)
        std::_Exit(5);
      if (::read(end_[0], &c, 1) < 0)
        std::_Exit(6);
      std::_Exit(0);
    }
  }
  ~Opener() {
    ::close(end_[1]);
    ::waitpid(pid_, nullptr, 0);
    for (int fd : {go_[0], go_[1], said_[0], said_[1], end_[0]})
      ::close(fd);
  }
  Opener(const Opener&) = delete;
  Opener& operator=(const Opener&) = delete;

  // Tells a waiting process to open the file (once).
  void go() {
    const char c = 1;
    if (waits_ && !told_ && ::write(go_[1], &c, 1) != 1)
      throw std::runtime_error("write");
    told_ = true;
  }
  // The inode of the file the other process holds, once it holds it (told
  // to open it now if it has not been).
  ino_t held() {
    go();
    ino_t inode = 0;
    if (::read(said_[0], &inode, sizeof inode) != sizeof inode)
      return 0;
    return inode;
  }

 private:
  bool waits_;
  bool told_ = false;
  pid_t pid_ = -1;
  int go_[2] = {-1, -1};
  int said_[2] = {-1, -1};
  int end_[2] = {-1, -1};
};

ino_t inodeOf(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

struct Tally {
  int tried = 0;
  int done = 0;
  int refused = 0;
};

// Runs the export with `opener` at work and checks what it leaves.
void judge(CommitScene& scene, Opener& opener, const std::function<void()>& run, Tally& tally) {
  const std::string proft = scene.qtemp.file("PROFT.DBF");
  std::string message;
  try {
    run();
  } catch (const Error& e) {
    message = e.what();
  }
  fault::disarm();
  const ino_t held = opener.held();
  ASSERT_NE(held, 0u);
  // What the other process holds is the working folder's table.
  EXPECT_EQ(held, inodeOf(proft)) << message;
  if (message.empty()) {
    EXPECT_EQ(scene.now(), newSet());
    ++tally.done;
  } else {
    EXPECT_EQ(message, dbase::messages::inUse(proft) + "; la carpeta de trabajo queda como estaba");
    EXPECT_EQ(scene.now(), oldSet());
    ++tally.refused;
  }
  ++tally.tried;
}

class OpenedDuringTheCommit : public ::testing::TestWithParam<Hold> {};

TEST_P(OpenedDuringTheCommit, AtEveryStepTheHolderHasTheTableOfTheFolder) {
  const long total = stepsOfAnExport();
  Tally tally;
  for (long step = 1; step <= total; ++step) {
    SCOPED_TRACE("step " + std::to_string(step));
    CommitScene scene;
    Opener opener(scene.qtemp.file("PROFT.DBF"), GetParam());
    // The export is held up after the step, long enough for the other
    // process to open (or to start waiting for) the table.
    fault::armCall(step, [&] {
      opener.go();
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    });
    judge(
        scene, opener, [&] { scene.exportNew(); }, tally);
  }
  std::printf("%s, en cada paso: %d probados, %d terminadas, %d detenidas\n", GetParam().title,
              tally.tried, tally.done, tally.refused);
  EXPECT_GT(tally.done, 0);
  EXPECT_GT(tally.refused, 0);
}

TEST_P(OpenedDuringTheCommit, AtRandomMomentsTheHolderHasTheTableOfTheFolder) {
  // How long an export takes here, to spread the moments over it.
  long span = 0;
  {
    CommitScene scene;
    const auto start = std::chrono::steady_clock::now();
    scene.exportNew();
    span = static_cast<long>(std::chrono::duration_cast<std::chrono::microseconds>(
                                 std::chrono::steady_clock::now() - start)
                                 .count());
  }
  std::mt19937 random(20);
  Tally tally;
  for (int i = 0; i < 40; ++i) {
    CommitScene scene;
    const long delay = std::uniform_int_distribution<long>(0, span)(random);
    SCOPED_TRACE("after " + std::to_string(delay) + " us");
    Opener opener(scene.qtemp.file("PROFT.DBF"), GetParam(), delay);
    judge(
        scene, opener, [&] { scene.exportNew(); }, tally);
  }
  std::printf("%s, al azar: %d probados, %d terminadas, %d detenidas\n", GetParam().title,
              tally.tried, tally.done, tally.refused);
}

INSTANTIATE_TEST_SUITE_P(Ways, OpenedDuringTheCommit, ::testing::ValuesIn(kHolds),
                         [](const ::testing::TestParamInfo<Hold>& p) {
                           return std::string(p.param.title);
                         });

}  // namespace
}  // namespace tts::testing
