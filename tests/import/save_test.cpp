// The import's save under faults, its temporary name, and our runs taking
// turns on the working folder.
#include <gtest/gtest.h>

#include <string>

#include "interchange/result.h"
#include "system/fault.h"
#include "system/files.h"
#include "system/folder_lock.h"
#include "tests/import/save_fixture.h"
#include "tests/support/fault_scope.h"

namespace tts::testing {
namespace {

TEST(ImportSave, AFailureOfAnyFileOperationLeavesTheOldOrTheNewResultAndNothingElse) {
  const long total = stepsOfAnImport();
  ASSERT_GE(total, 4);  // save, flush, rename, flush of the folder
  for (long step = 1; step <= total; ++step) {
    SCOPED_TRACE("step " + std::to_string(step));
    SaveScene scene;
    bool done = true;
    bool saved = false;  // failed, and says the result is in place
    {
      FaultScope fail(step, fault::Mode::Fail);
      try {
        scene.import();
      } catch (const Error& e) {
        done = false;
        saved = std::string(e.what()).find("El resultado se ha guardado en") == 0;
      }
    }
    // What a failed save leaves goes with it.
    EXPECT_EQ(scene.now(), done || saved ? afterImport() : beforeImport());
  }
}

TEST(ImportSave, TemporaryResultsOfAnInterruptedSaveAreClearedByTheNextImport) {
  SaveScene scene;
  scene.docs.write("~RT0123abcd.tmp", "<SERVICIO>a medi");
  scene.docs.write("~RTnotours.tmp", "otro archivo");
  scene.import();
  auto expected = afterImport();
  expected["docs/~RTnotours.tmp"] = "otro archivo";
  EXPECT_EQ(scene.now(), expected);
}

TEST(ImportSave, AnImportWaitsForAnotherRunOfOursThenGivesUpWritingNothing) {
  SaveScene scene;
  {
    files::FolderLock otherRun(scene.qtemp.path());
    EXPECT_THROW_MSG(scene.import(), files::FolderLock::busyMessage(scene.qtemp.path()));
  }
  EXPECT_EQ(scene.now(), beforeImport());
}

// The temporary name is never longer than the result's name, so a document
// whose result name the file system takes also imports, whatever its length.
TEST(ImportSave, ADocumentWhoseResultNameFitsImports) {
  SaveScene scene;
  // The longest result name this folder takes (255 characters on most file
  // systems; less where the whole path is limited, as with Windows' ANSI
  // calls).
  size_t longest = 255;
  for (; longest > 20; --longest) {
    const std::string probe = scene.docs.file(std::string(longest, 'r'));
    try {
      files::writeAll(probe, {});
      files::removeQuietly(probe);
      break;
    } catch (const Error&) {
    }
  }
  const std::string name = std::string(longest - 15 - 4, 'n') + ".xml";
  scene.docPath = scene.docs.write(name, scene.document);
  scene.import();
  EXPECT_EQ(files::namePart(resultPath(scene.docPath)).size(), longest);
  EXPECT_TRUE(files::exists(resultPath(scene.docPath)));
}

}  // namespace
}  // namespace tts::testing
