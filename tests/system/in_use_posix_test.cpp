// Whether another process holds a file, away from Windows: the fast answer
// (a write lease, granted only when nothing else has the file open) and the
// slow one (the processes' open files) must agree.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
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

}  // namespace
}  // namespace tts
