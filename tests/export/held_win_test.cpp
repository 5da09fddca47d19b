// Windows: a table that another handle holds with share mode 0, or with a
// locked byte range, stops the export, and a restore, before anything
// changes.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "dbase/messages.h"
#include "export/restore.h"
#include "tests/export/commit_fixture.h"
#include "workfolder/copies.h"

namespace tts::testing {
namespace {

struct WinHold {
  const char* title;
  DWORD share;
  bool lockRange;
};

// A handle of this process holding a file as `how` says, until release().
class HeldFile {
 public:
  HeldFile(const std::string& path, const WinHold& how) : lockRange_(how.lockRange) {
    handle_ = CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, how.share, nullptr,
                          OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    holding_ = handle_ != INVALID_HANDLE_VALUE && (!lockRange_ || LockFile(handle_, 0, 0, 1, 0));
  }
  ~HeldFile() { release(); }
  HeldFile(const HeldFile&) = delete;
  HeldFile& operator=(const HeldFile&) = delete;

  // Whether the file is open and, when asked, its first byte locked.
  bool holding() const { return holding_; }

  void release() {
    if (handle_ == INVALID_HANDLE_VALUE)
      return;
    if (lockRange_)
      UnlockFile(handle_, 0, 0, 1, 0);
    CloseHandle(handle_);
    handle_ = INVALID_HANDLE_VALUE;
  }

 private:
  HANDLE handle_;
  bool lockRange_;
  bool holding_ = false;
};

class HeldTableWin : public ::testing::TestWithParam<WinHold> {};

TEST_P(HeldTableWin, StopsTheExportBeforeAnythingChanges) {
  CommitScene scene;
  const std::string proft = scene.qtemp.file("PROFT.DBF");
  HeldFile held(proft, GetParam());
  ASSERT_TRUE(held.holding());
  EXPECT_THROW_MSG(scene.exportNew(),
                   dbase::messages::inUse(proft) + "; la carpeta de trabajo queda como estaba");
  held.release();
  EXPECT_EQ(scene.now(), oldSet());
  scene.exportNew();
  EXPECT_EQ(scene.now(), newSet());
}

TEST_P(HeldTableWin, StopsARestoreBeforeAnythingChanges) {
  CommitScene scene;
  scene.exportNew();
  const std::string proft = scene.qtemp.file("PROFT.DBF");
  HeldFile held(proft, GetParam());
  ASSERT_TRUE(held.holding());
  EXPECT_THROW_MSG(restoreCopy(scene.qtemp.path()),
                   dbase::messages::inUse(proft) + "; la carpeta de trabajo queda como estaba");
  held.release();
  EXPECT_EQ(scene.now(), newSet());
  EXPECT_EQ(copies::list(scene.qtemp.path()).size(), 1u);
  restoreCopy(scene.qtemp.path());
  EXPECT_EQ(scene.now(), oldSet());
}

INSTANTIATE_TEST_SUITE_P(
    Ways, HeldTableWin,
    ::testing::Values(WinHold{"ShareModeZero", 0, false},
                      WinHold{"SharedWithALockedRange", FILE_SHARE_READ | FILE_SHARE_WRITE, true}),
    [](const ::testing::TestParamInfo<WinHold>& p) { return std::string(p.param.title); });

}  // namespace
}  // namespace tts::testing
