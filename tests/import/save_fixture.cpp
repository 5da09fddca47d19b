/*
 * Builds a scene for save tests: a two-teacher school's tables, the document and an older result
 * file. now snapshots each listed file of both folders under "docs/" or "qtemp/" names.
 * beforeImport and afterImport build their snapshot once and reuse it, and stepsOfAnImport counts
 * the file steps of one import.
 */
#include "tests/import/save_fixture.h"

#include "system/files.h"
#include "tests/support/fault_scope.h"

namespace tts::testing {

namespace {

void addFiles(const std::string& folder, const std::string& prefix,
              std::map<std::string, std::string>& out) {
  for (const std::string& name : files::list(folder)) {
    const std::vector<uint8_t> bytes = files::readAll(files::join(folder, name));
    out[prefix + name] = std::string(bytes.begin(), bytes.end());
  }
}

}  // namespace

SaveScene::SaveScene() {
  twoTeacherSchool().writeTables(qtemp.path());
  docs.write("horario.xml", document);
  // A prior result gives the snapshots something the import must replace.
  docs.write("ResultadoTempaxhorario.xml", "un resultado anterior");
}

std::map<std::string, std::string> SaveScene::now() const {
  std::map<std::string, std::string> all;
  addFiles(docs.path(), "docs/", all);
  addFiles(qtemp.path(), "qtemp/", all);
  return all;
}

const std::map<std::string, std::string>& beforeImport() {
  static const std::map<std::string, std::string> files = SaveScene().now();
  return files;
}

const std::map<std::string, std::string>& afterImport() {
  static const std::map<std::string, std::string> files = [] {
    SaveScene scene;
    scene.import();
    return scene.now();
  }();
  return files;
}

long stepsOfAnImport() {
  SaveScene scene;
  return fileStepsOf([&] { scene.import(); });
}

}  // namespace tts::testing
