/*
 * Builds the working-folder scene that the commit, copy and crash tests share. commitSchool
 * renders a small interchange document whose single teacher is the argument. CommitScene first
 * exports the "Vieja" version into an empty folder, then adds odd files and loads a "Nueva"
 * version, which exportNew exports later. oldSet and newSet are the folder's contents before and
 * after that second export. They are built once per process and compared against by every test.
 * stepsOfAnExport and stepsOfARestore count the file operations of one export or one restore, and
 * the fault loops run their steps over that count.
 */
#include "tests/export/commit_fixture.h"

#include <cstdio>

#include "export/restore.h"
#include "interchange/records.h"
#include "system/files.h"
#include "system/text.h"
#include "tests/export/export_fixture.h"
#include "tests/support/fault_scope.h"

namespace tts::testing {

std::string commitSchool(const std::string& teacher) {
  return interchange(
      {list("MATERIAS", {record({"GTUT", "TUT", "TUTORIA", "Tutoría"}),
                         record({"MAT", "MAT1", "MATEM", "Matemáticas"})}),
       list("PROFESORES", {record({"E1", "2020", teacher, "APG"})}),
       list("AULAS", {record({"D1", "A1", "Aula 1", "B"})}),
       list("GRUPOS", {record({"U1", "1A", "M", "ESO", "1", "A"})}),
       list("ASIGNATURAS", {record({"MAT1", "1A", "A1", "M", "ESO", "1", "A", "240", "MAT"})}),
       list("TRAMOS", {tramo("L1", "55", "S1"), tramo("L2", "55", "S2")})});
}

CommitScene::CommitScene() {
  const std::string oldPath = docs.write("vieja.xml", utf8FromAnsi(commitSchool("Vieja")));
  auto old = loadDocument(oldPath);
  runExport(
      exportListsOf(*old), qtemp.path(), [] { return std::string("08:00"); }, nullptr, oldPath);
  // Renaming the exported ASIGT.DBF to lower case leaves the new export a table whose name differs
  // only in letter case.
  std::rename(qtemp.file("ASIGT.DBF").c_str(), qtemp.file("asigt.dbf").c_str());
  qtemp.write("PROFT.MDX", "\x01\x02 \xFF");
  qtemp.write("SOLUC.DBF", "soluci\xF3n");
  qtemp.write("notas.txt", "no se toca");
  newPath = docs.write("nueva.xml", utf8FromAnsi(commitSchool("Nueva")));
  newDocument = loadDocument(newPath);
}

ExportSummary CommitScene::exportNew() const {
  return runExport(
      exportListsOf(*newDocument), qtemp.path(), [] { return std::string("08:00"); }, nullptr,
      newPath);
}

Snapshot CommitScene::now() const {
  return snapshot(qtemp.path());
}

const Snapshot& oldSet() {
  // A function-local static builds the scene on the first call only. Later tests reuse the
  // snapshot without running another export.
  static const Snapshot set = CommitScene().now();
  return set;
}

const Snapshot& newSet() {
  static const Snapshot set = [] {
    CommitScene scene;
    scene.exportNew();
    return scene.now();
  }();
  return set;
}

Snapshot tableFiles(const Snapshot& set) {
  Snapshot out;
  for (const auto& [name, bytes] : set) {
    if (name != "SOLUC.DBF" && name != "notas.txt")
      out[name] = bytes;
  }
  return out;
}

long stepsOfAnExport() {
  CommitScene scene;
  return fileStepsOf([&] { scene.exportNew(); });
}

long stepsOfARestore() {
  CommitScene scene;
  scene.exportNew();
  return fileStepsOf([&] { restoreCopy(scene.qtemp.path()); });
}

}  // namespace tts::testing
