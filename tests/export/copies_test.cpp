// Copies of replaced tables and restores on real files: what a copy holds,
// byte for byte; a restore and the restore of that restore; retention; a
// table that a copy lacks; errors and a failure of every file operation of a
// restore.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "export/restore.h"
#include "interchange/records.h"
#include "system/fault.h"
#include "system/files.h"
#include "system/text.h"
#include "tests/export/commit_fixture.h"
#include "tests/export/export_fixture.h"
#include "tests/support/fault_scope.h"
#include "workfolder/copies.h"
#include "workfolder/workfolder.h"

namespace tts::testing {
namespace {

const std::vector<std::string> kSixTables = {"ASIGNOMT", "PROFT", "AULAT",
                                             "GRUPOST",  "ASIGT", "DIASHORAST"};

std::vector<int> numbers(const std::string& folder) {
  std::vector<int> out;
  for (const copies::Copy& copy : copies::list(folder))
    out.push_back(copy.number);
  return out;
}

// The files of a copy with their bytes, named as in the working folder.
Snapshot contents(const copies::Copy& copy) {
  Snapshot out;
  for (const std::string& name : copy.files) {
    auto bytes = files::readAll(files::join(copy.path, name));
    out[name] = std::string(bytes.begin(), bytes.end());
  }
  return out;
}

TEST(Copies, AnExportKeepsTheTablesItReplacedDescribed) {
  CommitScene scene;
  scene.exportNew();
  const std::vector<copies::Copy> all = copies::list(scene.qtemp.path());
  ASSERT_EQ(all.size(), 1u);
  const copies::Copy& copy = all.front();
  EXPECT_EQ(copy.number, 1);
  EXPECT_EQ(contents(copy), tableFiles(oldSet()));
  EXPECT_EQ(copy.tables, kSixTables);
  EXPECT_EQ(copy.operation, "exportación");
  EXPECT_EQ(copy.program, "TransTempaxScolvia");
  EXPECT_EQ(copy.replacedBy, scene.newPath);
  EXPECT_EQ(copy.origin, "");  // the first export kept nothing to say so
  EXPECT_EQ(copy.when.size(), 19u);
  EXPECT_EQ(copy.name.rfind("copia-0001-", 0), 0u);
}

class DamagedCopy : public ::testing::TestWithParam<const char*> {};

// A copy that lacks a file its description names (a pruning or a hand that
// stopped half way) shows as damaged and is not restored.
TEST_P(DamagedCopy, IsListedAsDamagedAndRefusedChangingNothing) {
  CommitScene scene;
  scene.exportNew();
  const copies::Copy whole = copies::list(scene.qtemp.path()).front();
  ASSERT_TRUE(whole.missing.empty());
  // As the copy names it: on a disk that ignores letter case the scene's
  // asigt.dbf may have kept its first name.
  std::string name;
  for (const std::string& file : whole.files) {
    if (equalIgnoringCase(file, GetParam()))
      name = file;
  }
  ASSERT_FALSE(name.empty());
  files::remove(files::join(whole.path, name));
  const copies::Copy damaged = copies::list(scene.qtemp.path()).front();
  EXPECT_EQ(damaged.missing, std::vector<std::string>{name});
  EXPECT_THROW_MSG(restoreCopy(scene.qtemp.path()),
                   "La copia número 1 de '" + scene.qtemp.path() +
                       "' está dañada: le falta el archivo '" + name +
                       "', así que no se puede restaurar; la carpeta de trabajo queda como estaba");
  EXPECT_EQ(scene.now(), newSet());
  EXPECT_EQ(numbers(scene.qtemp.path()), std::vector<int>{1});
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedCopy,
                         ::testing::Values("PROFT.DBF", "PROFT.MDX", "asigt.dbf", "DIASHORAST.DBF"),
                         [](const ::testing::TestParamInfo<const char*>& p) {
                           std::string name = p.param;
                           name[name.find('.')] = '_';
                           return name;
                         });

TEST(Copies, AnExportIntoAnEmptyFolderKeepsNoCopy) {
  TempFolder docs;
  TempFolder qtemp;
  auto doc = loadDocument(docs.write("a.xml", utf8FromAnsi(commitSchool("A"))));
  runExport(exportListsOf(*doc), qtemp.path(), [] { return std::string("08:00"); });
  EXPECT_TRUE(copies::list(qtemp.path()).empty());
  EXPECT_FALSE(files::isFolder(qtemp.file(copies::kFolder)));
}

TEST(Copies, ARestoreGivesBackTheFirstSetAndASecondGivesBackTheSecond) {
  CommitScene scene;
  scene.exportNew();
  ASSERT_EQ(scene.now(), newSet());

  const RestoreSummary first = restoreCopy(scene.qtemp.path());
  EXPECT_EQ(first.restored.number, 1);
  EXPECT_EQ(first.keptAs, 2);
  EXPECT_EQ(scene.now(), oldSet());
  EXPECT_EQ(numbers(scene.qtemp.path()), (std::vector<int>{2, 1}));
  const copies::Copy kept = copies::list(scene.qtemp.path()).front();
  EXPECT_EQ(contents(kept), tableFiles(newSet()));
  EXPECT_EQ(kept.operation, "restauración de la copia 1");
  EXPECT_EQ(kept.origin, scene.newPath);
  EXPECT_EQ(kept.replacedBy, "la copia 1");

  const RestoreSummary second = restoreCopy(scene.qtemp.path());
  EXPECT_EQ(second.restored.number, 2);
  EXPECT_EQ(second.keptAs, 3);
  EXPECT_EQ(scene.now(), newSet());

  // A copy named by its number.
  restoreCopy(scene.qtemp.path(), 1);
  EXPECT_EQ(scene.now(), oldSet());
}

TEST(Copies, ARestoredTableIsNotTheCopysFile) {
  // The generator writes its tables in place: the copy must not follow.
  CommitScene scene;
  scene.exportNew();
  restoreCopy(scene.qtemp.path());
  const copies::Copy copy1 = copies::list(scene.qtemp.path()).back();
  const Snapshot before = contents(copy1);
  files::writeAll(scene.qtemp.file("PROFT.DBF"), {'x'});
  EXPECT_EQ(contents(copies::list(scene.qtemp.path()).back()), before);
}

TEST(Copies, TheLastTenAreKept) {
  CommitScene scene;
  for (int i = 0; i < 12; ++i)
    scene.exportNew();
  EXPECT_EQ(numbers(scene.qtemp.path()), (std::vector<int>{12, 11, 10, 9, 8, 7, 6, 5, 4, 3}));
  EXPECT_EQ(files::list(scene.qtemp.file(copies::kFolder)).size(), 10u);
  for (const copies::Copy& copy : copies::list(scene.qtemp.path()))
    EXPECT_EQ(copy.files, (std::vector<std::string>{"ASIGNOMT.DBF", "ASIGT.DBF", "AULAT.DBF",
                                                    "DIASHORAST.DBF", "GRUPOST.DBF", "PROFT.DBF"}));
  // The next number follows the highest, not the count.
  scene.exportNew();
  EXPECT_EQ(numbers(scene.qtemp.path()).front(), 13);
  EXPECT_EQ(numbers(scene.qtemp.path()).back(), 4);
  // Each copy says where its tables came from: the export before.
  EXPECT_EQ(copies::list(scene.qtemp.path()).front().origin, scene.newPath);
}

TEST(Copies, ARestoreRemovesATableTheCopyDidNotHave) {
  CommitScene scene;
  files::remove(scene.qtemp.file("AULAT.DBF"));
  const Snapshot withoutAulat = scene.now();
  scene.exportNew();
  ASSERT_TRUE(files::exists(scene.qtemp.file("AULAT.DBF")));
  restoreCopy(scene.qtemp.path());
  EXPECT_EQ(scene.now(), withoutAulat);
  // And undoing that puts it back.
  restoreCopy(scene.qtemp.path());
  EXPECT_EQ(scene.now(), newSet());
}

struct RestoreError {
  const char* title;
  int exports;  // new exports before the restore
  int number;
  std::string message;  // after the folder's quoted path
};

class RestoreErrors : public ::testing::TestWithParam<RestoreError> {};

TEST_P(RestoreErrors, ChangeNothing) {
  CommitScene scene;
  for (int i = 0; i < GetParam().exports; ++i)
    scene.exportNew();
  const Snapshot before = scene.now();
  const std::vector<int> copiesBefore = numbers(scene.qtemp.path());
  const std::string shown = "'" + scene.qtemp.path() + "'";
  EXPECT_THROW_MSG(restoreCopy(scene.qtemp.path(), GetParam().number), GetParam().message + shown);
  EXPECT_EQ(scene.now(), before);
  EXPECT_EQ(numbers(scene.qtemp.path()), copiesBefore);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RestoreErrors,
    ::testing::Values(RestoreError{"NoCopyYet", 0, 0, "No hay copias de tablas anteriores en "},
                      RestoreError{"NoSuchNumber", 2, 3, "No existe la copia número 3 en "},
                      RestoreError{"NumberPruned", 12, 2, "No existe la copia número 2 en "}),
    [](const ::testing::TestParamInfo<RestoreError>& p) { return std::string(p.param.title); });

TEST(Copies, ARestoreIntoAMissingFolderSaysSo) {
  TempFolder parent;
  const std::string missing = parent.file("QTEMP");
  EXPECT_THROW_MSG(restoreCopy(missing), "No existe la carpeta de trabajo '" + missing + "'");
  EXPECT_FALSE(files::isFolder(missing));
}

TEST(Copies, AFailureOfAnyFileOperationOfARestoreLeavesOneWholeSetAndItsCopies) {
  const long total = stepsOfARestore();
  ASSERT_GT(total, 10);
  int failed = 0;
  for (long step = 1; step <= total; ++step) {
    SCOPED_TRACE("step " + std::to_string(step));
    CommitScene scene;
    scene.exportNew();
    bool done = true;
    {
      FaultScope fail(step, fault::Mode::Fail);
      try {
        restoreCopy(scene.qtemp.path());
      } catch (const Error&) {
        done = false;
      }
    }
    failed += done ? 0 : 1;
    { workfolder::Session next(scene.qtemp.path()); }
    EXPECT_EQ(scene.now(), done ? oldSet() : newSet());
    // The copy restored is always there; the copy of the replaced tables
    // only when the restore is done, and then whole.
    const std::vector<copies::Copy> all = copies::list(scene.qtemp.path());
    ASSERT_EQ(all.size(), done ? 2u : 1u);
    EXPECT_EQ(contents(all.back()), tableFiles(oldSet()));
    if (done) {
      EXPECT_EQ(contents(all.front()), tableFiles(newSet()));
    }
    EXPECT_EQ(files::list(scene.qtemp.file(copies::kFolder)).size(), all.size());
  }
  EXPECT_GT(failed, total / 2);
  EXPECT_LT(failed, total);
}

}  // namespace
}  // namespace tts::testing
