// Windows: a table that another handle holds with share mode 0, or with a
// locked byte range, stops the export, and a restore, before anything
// changes.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "export/restore.h"
#include "platform/copies.h"
#include "platform/dbase/messages.h"
#include "tests/export/commit_fixture.h"

namespace tts::testing {
namespace {

struct WinHold {
  const char* title;
  DWORD share;
  bool lockRange;
};

class HeldTableWin : public ::testing::TestWithParam<WinHold> {};

TEST_P(HeldTableWin, StopsTheExportBeforeAnythingChanges) {
  CommitScene scene;
  const std::string proft = scene.qtemp.file("PROFT.DBF");
  HANDLE h = CreateFileA(proft.c_str(), GENERIC_READ | GENERIC_WRITE, GetParam().share, nullptr,
                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  if (GetParam().lockRange) {
    ASSERT_TRUE(LockFile(h, 0, 0, 1, 0));
  }
  EXPECT_THROW_MSG(scene.exportNew(),
                   dbase::messages::inUse(proft) + "; la carpeta de trabajo queda como estaba");
  if (GetParam().lockRange)
    UnlockFile(h, 0, 0, 1, 0);
  CloseHandle(h);
  EXPECT_EQ(scene.now(), oldSet());
  scene.exportNew();
  EXPECT_EQ(scene.now(), newSet());
}

TEST_P(HeldTableWin, StopsARestoreBeforeAnythingChanges) {
  CommitScene scene;
  scene.exportNew();
  const std::string proft = scene.qtemp.file("PROFT.DBF");
  HANDLE h = CreateFileA(proft.c_str(), GENERIC_READ | GENERIC_WRITE, GetParam().share, nullptr,
                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  if (GetParam().lockRange) {
    ASSERT_TRUE(LockFile(h, 0, 0, 1, 0));
  }
  EXPECT_THROW_MSG(restoreCopy(scene.qtemp.path()),
                   dbase::messages::inUse(proft) + "; la carpeta de trabajo queda como estaba");
  if (GetParam().lockRange)
    UnlockFile(h, 0, 0, 1, 0);
  CloseHandle(h);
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
