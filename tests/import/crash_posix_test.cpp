// The import against real processes: killed after every file operation, run
// while an export of ours runs.
#include <gtest/gtest.h>

#include <string>

#include "system/fault.h"
#include "system/folder_lock.h"
#include "tests/import/save_fixture.h"
#include "tests/support/child.h"
#include "tests/support/fault_scope.h"

namespace tts::testing {
namespace {

TEST(ImportCrash, KilledAfterAnyFileOperationTheResultIsTheOldOrTheNewAndTheNextImportClearsUp) {
  const long total = stepsOfAnImport();
  int old = 0;
  for (long step = 1; step <= total; ++step) {
    SCOPED_TRACE("step " + std::to_string(step));
    SaveScene scene;
    ASSERT_EQ(runInChild([&] {
                fault::arm(step, fault::Mode::Exit);
                scene.import();
              }),
              fault::kExitCode);
    // Right after the kill the result is whole: the old one or the new one.
    const std::string result = scene.docs.read("ResultadoTempaxhorario.xml");
    if (result == beforeImport().at("docs/ResultadoTempaxhorario.xml"))
      ++old;
    else
      EXPECT_EQ(result, afterImport().at("docs/ResultadoTempaxhorario.xml"));
    scene.import();
    EXPECT_EQ(scene.now(), afterImport());
  }
  EXPECT_GT(old, 0);
}

TEST(ImportCrash, AnImportDuringAnExportOfOursWaitsThenGivesUp) {
  SaveScene scene;
  {
    // The child holds the lock until it is ended, as an export waiting in its
    // start-time dialog does.
    Holder exportRun([&] { new files::FolderLock(scene.qtemp.path()); });
    EXPECT_THROW_MSG(scene.import(), files::FolderLock::busyMessage(scene.qtemp.path()));
    EXPECT_EQ(scene.docs.read("ResultadoTempaxhorario.xml"), "un resultado anterior");
  }
  scene.import();
  EXPECT_EQ(scene.now(), afterImport());
}

}  // namespace
}  // namespace tts::testing
