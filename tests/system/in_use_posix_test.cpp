// Whether another process holds a file, away from Windows: the fast answer
// (a write lease, granted only when nothing else has the file open) and the
// slow one (the processes' open files) must agree.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "system/in_use.h"
#include "tests/support/child.h"
#include "tests/support/testing.h"

namespace tts {
namespace {

using testing::Holder;
using testing::TempFolder;

using Paths = std::vector<std::string>;

TEST(InUse, AFileNobodyHasOpenIsFree) {
  TempFolder dir;
  const std::string path = dir.write("PROFT.DBF", "tabla");
  EXPECT_EQ(files::heldByOthers({path}), Paths{});
  EXPECT_EQ(files::heldByOthers({dir.file("NOHAY.DBF")}), Paths{});
}

TEST(InUse, ThisProcesssOwnDescriptorsAreNoOtherHolder) {
  // The lease is refused here (another descriptor is open), so the answer
  // comes from the open files of the other processes, where it is not.
  TempFolder dir;
  const std::string path = dir.write("PROFT.DBF", "tabla");
  const int fd = ::open(path.c_str(), O_RDWR);
  ASSERT_GE(fd, 0);
  EXPECT_EQ(files::heldByOthers({path}), Paths{});
  ::close(fd);
}

TEST(InUse, AnotherProcessHavingTheFileOpenHoldsIt) {
  TempFolder dir;
  const std::string held = dir.write("PROFT.DBF", "tabla");
  const std::string free = dir.write("AULAT.DBF", "tabla");
  Holder holder([&] { ::open(held.c_str(), O_RDONLY); });
  EXPECT_EQ(files::heldByOthers({free, held}), Paths{held});
  // Asked again: the lease taken while asking leaves the holder's file as it was.
  EXPECT_EQ(files::heldByOthers({held}), Paths{held});
}

TEST(InUse, TheAnswerIsTheSameWhileThisProcessAlsoHasTheFileOpen) {
  TempFolder dir;
  const std::string held = dir.write("PROFT.DBF", "tabla");
  const int fd = ::open(held.c_str(), O_RDONLY);
  ASSERT_GE(fd, 0);
  {
    Holder holder([&] { ::open(held.c_str(), O_RDONLY); });
    EXPECT_EQ(files::heldByOthers({held}), Paths{held});
  }
  EXPECT_EQ(files::heldByOthers({held}), Paths{});
  ::close(fd);
}

TEST(InUse, AFileOpenedWhileAskedIsOpenedAllTheSame) {
  // An open by another process while the lease stands waits for its release
  // and then succeeds, and the signal that tells this process of it does not
  // end it. The child opens and closes the file over and over while the
  // parent asks.
  TempFolder dir;
  const std::string path = dir.write("PROFT.DBF", "tabla");
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    for (int i = 0; i < 100000; ++i) {
      const int fd = ::open(path.c_str(), O_RDONLY);
      if (fd < 0)
        _exit(3);
      ::close(fd);
    }
    _exit(0);
  }
  int status = 0;
  while (::waitpid(child, &status, WNOHANG) == 0)
    files::heldByOthers({path});
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(InUseGuard, SeesAnOpenThatWaitsForItsLeaseAndLetsItGoOnAtItsEnd) {
  TempFolder dir;
  const std::string path = dir.write("PROFT.DBF", "tabla");
  auto guard = std::make_unique<files::Guard>(Paths{path});
  EXPECT_EQ(guard->held(), Paths{});
  EXPECT_EQ(guard->disturbed(), Paths{});
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const int fd = ::open(path.c_str(), O_RDONLY);  // waits for the guard's end
    _exit(fd >= 0 ? 0 : 3);
  }
  // The open waits; the guard sees it, however long it looks.
  Paths seen;
  for (int i = 0; i < 500 && seen.empty(); ++i) {
    seen = guard->disturbed();
    if (seen.empty())
      ::usleep(10000);
  }
  EXPECT_EQ(seen, Paths{path});
  int status = 0;
  EXPECT_EQ(::waitpid(child, &status, WNOHANG), 0);
  guard.reset();
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST(InUseGuard, WithoutALeaseAsksAgainAboutTheFileWhateverItsNameNow) {
  // This process's own descriptor keeps the lease from being granted.
  TempFolder dir;
  const std::string path = dir.write("PROFT.DBF", "tabla");
  const int own = ::open(path.c_str(), O_RDONLY);
  ASSERT_GE(own, 0);
  files::Guard guard({path});
  EXPECT_EQ(guard.held(), Paths{});
  const std::string aside = dir.file("PROFT-anterior.DBF");
  ASSERT_EQ(::rename(path.c_str(), aside.c_str()), 0);
  EXPECT_EQ(guard.disturbed(), Paths{});
  {
    Holder holder([&] { ::open(aside.c_str(), O_RDONLY); });
    EXPECT_EQ(guard.disturbed(), Paths{path});
  }
  EXPECT_EQ(guard.disturbed(), Paths{});
  ::close(own);
}

}  // namespace
}  // namespace tts
