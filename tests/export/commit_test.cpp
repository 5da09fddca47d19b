// The working folder's commit under faults: a failure of every file operation
// of an export, odd entries under a table's name, our own runs taking turns.
#include <gtest/gtest.h>

#include <string>

#include "system/fault.h"
#include "system/files.h"
#include "system/folder_lock.h"
#include "tests/export/commit_fixture.h"
#include "tests/export/export_fixture.h"
#include "tests/support/fault_scope.h"
#include "workfolder/workfolder.h"

namespace tts::testing {
namespace {

TEST(Commit, AFailureOfAnyFileOperationLeavesTheOldOrTheNewSetAfterTheNextRun) {
  const long total = stepsOfAnExport();
  ASSERT_GT(total, 10);
  int failed = 0;
  for (long step = 1; step <= total; ++step) {
    SCOPED_TRACE("step " + std::to_string(step));
    CommitScene scene;
    bool done = true;
    {
      FaultScope fail(step, fault::Mode::Fail);
      try {
        scene.exportNew();
      } catch (const Error&) {
        done = false;
      }
    }
    failed += done ? 0 : 1;
    // The next run of ours finishes or undoes what is left.
    { workfolder::Session next(scene.qtemp.path()); }
    EXPECT_EQ(scene.now(), done ? newSet() : oldSet());
  }
  // Most operations come before the tables are in place; a few (clearing up
  // after the commit) do not undo it.
  EXPECT_GT(failed, total / 2);
  EXPECT_LT(failed, total);
}

TEST(Commit, AFailedCommitIsReportedNamingTheTable) {
  // Count the steps up to the first rename of a new table over an old one.
  const long rename = stepsOfAnExport();
  // Fail operations from the end backwards until one is inside the commit's
  // replacements: its message names a table and says nothing changed.
  bool seen = false;
  for (long step = rename; step > 0 && !seen; --step) {
    CommitScene attempt;
    FaultScope fail(step, fault::Mode::Fail);
    try {
      attempt.exportNew();
    } catch (const Error& e) {
      const std::string message = e.what();
      if (message.rfind("No se puede sustituir la tabla ", 0) == 0) {
        seen = true;
        EXPECT_NE(message.find("Fallo provocado"), std::string::npos) << message;
        EXPECT_NE(message.find("; la carpeta de trabajo queda como estaba"), std::string::npos)
            << message;
        fault::disarm();
        EXPECT_EQ(attempt.now(), oldSet());
      }
    }
  }
  EXPECT_TRUE(seen);
}

TEST(Commit, LeftoversOfAnInterruptedRunAreClearedByTheNextRun) {
  CommitScene scene;
  files::createFolder(
      scene.qtemp.file(std::string(workfolder::kStagingPrefix) + "0123456789abcdef"));
  scene.qtemp.write(std::string(workfolder::kStagingPrefix) + "0123456789abcdef/PROFT.DBF",
                    "a medias");
  scene.qtemp.write(std::string(workfolder::kJournal) + ".nuevo",
                    "TransTempaxScolvia diario 1\nest");
  { workfolder::Session next(scene.qtemp.path()); }
  EXPECT_EQ(scene.now(), oldSet());
}

TEST(Commit, AStagingFolderOfAnEarlierVersionHoldingOldTablesIsKept) {
  CommitScene scene;
  const std::string staging = std::string(workfolder::kStagingPrefix) + "00000000000000aa";
  files::createFolder(scene.qtemp.file(staging));
  files::createFolder(scene.qtemp.file(staging + "/anteriores-1"));
  scene.qtemp.write(staging + "/anteriores-1/PROFT.DBF", "la única copia");
  { workfolder::Session next(scene.qtemp.path()); }
  EXPECT_EQ(scene.qtemp.read(staging + "/anteriores-1/PROFT.DBF"), "la única copia");
}

TEST(Commit, ADamagedJournalStopsTheRunAndTouchesNothing) {
  CommitScene scene;
  scene.qtemp.write(workfolder::kJournal, "TransTempaxScolvia diario 1\nestado rehacer\n");
  const Snapshot before = scene.now();
  EXPECT_THROW_HAS(scene.exportNew(),
                   "est\xE1 da\xF1"
                   "ado (incompleto)");
  EXPECT_EQ(scene.now(), before);
}

TEST(Commit, ASecondRunWaitsForTheLockThenGivesUp) {
  CommitScene scene;
  files::FolderLock first(scene.qtemp.path());
  EXPECT_THROW_MSG(files::FolderLock(scene.qtemp.path(), 100),
                   files::FolderLock::busyMessage(scene.qtemp.path()));
}

TEST(Commit, TheLockIsGoneWhenTheRunEnds) {
  CommitScene scene;
  { files::FolderLock lock(scene.qtemp.path()); }
  { files::FolderLock again(scene.qtemp.path(), 0); }
  EXPECT_EQ(scene.now(), oldSet());
}

}  // namespace
}  // namespace tts::testing
