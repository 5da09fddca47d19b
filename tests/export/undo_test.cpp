// A failure, then a second failure while the first is being undone, at every
// pair of steps of an export and of a restore: what the message says the
// folder is, or will be after the next run, is what the next run leaves.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "export/restore.h"
#include "system/fault.h"
#include "system/files.h"
#include "tests/export/commit_fixture.h"
#include "tests/support/fault_scope.h"
#include "workfolder/copies.h"
#include "workfolder/workfolder.h"

namespace tts::testing {
namespace {

// What a message promises of the working folder. An error that says nothing
// of it leaves it unchanged, as every error of an export or a restore does.
enum class Promise { Done, Unchanged, UnchangedAfterNextRun, NewNotSure };

bool endsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

Promise promiseOf(const std::string& message) {
  if (message.empty())
    return Promise::Done;
  if (endsWith(message,
               "; la próxima exportación o importación dejará la carpeta de trabajo como estaba"))
    return Promise::UnchangedAfterNextRun;
  if (message.rfind("Las tablas nuevas ya están en ", 0) == 0)
    return Promise::NewNotSure;
  return Promise::Unchanged;
}

// Runs `run` with step `first` failing and, when `second` is not 0, step
// `second` too; returns its message (empty when it succeeded) and, in
// `steps`, how many file operations it took.
std::string failing(const std::function<void()>& run, long first, long second, long& steps) {
  FaultScope fail(first, fault::Mode::Fail);
  if (second > 0)
    fault::armSecond(second);
  std::string message;
  try {
    run();
  } catch (const Error& e) {
    message = e.what();
  }
  steps = fault::steps();
  return message;
}

struct Tally {
  int undone = 0;  // first failures that were undone
  int pairs = 0;
  int done = 0;
  int unchanged = 0;
  int afterNextRun = 0;
};

// Every pair of a first failing step of `run` whose failure is undone (the
// tables were being replaced) and a later failing step, that is one of the
// undoing; `check` judges the folder after the next run.
template <typename Scene, typename Check>
Tally everyPair(long total, const std::function<void(Scene&)>& run, Check check) {
  Tally tally;
  for (long first = 1; first <= total; ++first) {
    long taken = 0;
    {
      Scene probe;
      if (failing([&] { run(probe); }, first, 0, taken).rfind("No se puede sustituir ", 0) != 0)
        continue;  // nothing to undo yet, or a failure the run passes over
    }
    ++tally.undone;
    for (long second = first + 1; second <= taken; ++second) {
      SCOPED_TRACE("steps " + std::to_string(first) + " and " + std::to_string(second));
      Scene scene;
      long ignored = 0;
      const std::string message = failing([&] { run(scene); }, first, second, ignored);
      const Promise promise = promiseOf(message);
      { workfolder::Session next(scene.qtemp.path()); }
      check(scene, promise);
      ++tally.pairs;
      tally.done += promise == Promise::Done ? 1 : 0;
      tally.unchanged += promise == Promise::Unchanged ? 1 : 0;
      tally.afterNextRun += promise == Promise::UnchangedAfterNextRun ? 1 : 0;
    }
  }
  return tally;
}

void print(const char* what, const Tally& tally) {
  std::printf(
      "%s: %d fallos deshechos, %d pares de fallos; %d terminadas, %d sin cambios, %d sin "
      "cambios tras la siguiente\n",
      what, tally.undone, tally.pairs, tally.done, tally.unchanged, tally.afterNextRun);
}

TEST(Undo, ASecondFailureWhileUndoingAnExportLeavesWhatTheMessageSaid) {
  const Tally tally = everyPair<CommitScene>(
      stepsOfAnExport(), [](CommitScene& scene) { scene.exportNew(); },
      [](const CommitScene& scene, Promise promise) {
        const bool done = promise == Promise::Done || promise == Promise::NewNotSure;
        EXPECT_EQ(scene.now(), done ? newSet() : oldSet());
        // An undone export keeps no copy, nor an empty copies' folder.
        EXPECT_EQ(files::isFolder(scene.qtemp.file(copies::kFolder)), done);
        EXPECT_EQ(copies::list(scene.qtemp.path()).size(), done ? 1u : 0u);
      });
  print("exportación", tally);
  // Undoing can fail, and then the message says so.
  EXPECT_GT(tally.afterNextRun, 0);
  EXPECT_GT(tally.unchanged, 0);
}

// A scene after one new export, for its restore.
struct RestoreScene : CommitScene {
  RestoreScene() { exportNew(); }
};

TEST(Undo, ASecondFailureWhileUndoingARestoreLeavesWhatTheMessageSaid) {
  const Tally tally = everyPair<RestoreScene>(
      stepsOfARestore(), [](RestoreScene& scene) { restoreCopy(scene.qtemp.path()); },
      [](const RestoreScene& scene, Promise promise) {
        const bool done = promise == Promise::Done || promise == Promise::NewNotSure;
        EXPECT_EQ(scene.now(), done ? oldSet() : newSet());
        const std::vector<copies::Copy> all = copies::list(scene.qtemp.path());
        EXPECT_EQ(all.size(), done ? 2u : 1u);
        for (const copies::Copy& copy : all)
          EXPECT_TRUE(copy.missing.empty()) << copy.name;
      });
  print("restauración", tally);
  EXPECT_GT(tally.afterNextRun, 0);
  EXPECT_GT(tally.unchanged, 0);
}

}  // namespace
}  // namespace tts::testing
