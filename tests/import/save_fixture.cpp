#include "tests/import/save_fixture.h"

#include "platform/files.h"

namespace tts::testing {

namespace {

School smallSchool() {
  School s;
  s.proft = {{"E1", "F1", "GAR"}, {"E2", "F2", "LUZ"}};
  s.soluc = {{"GAR", 1, 1, "", "A1", "1A", "MAT", "ESO", "1"},
             {"LUZ", 1, 3, "GUA", "A1", "1A", "MAT", "ESO", "1"}};
  s.asignomt = {{"MAT", "M001"}, {"GUA", "G101"}};
  s.diashorast = {{"11", "1", "T11"}, {"13", "1", "T13"}};
  s.aulat = {{"A1", "D1"}};
  s.grupost = {{"1A", "U1A"}};
  s.asigt = {{"MAT", "1A", "ESO", "1", "M001"}};
  return s;
}

void addFiles(const std::string& folder, const std::string& prefix,
              std::map<std::string, std::string>& out) {
  for (const std::string& name : files::list(folder)) {
    const std::vector<uint8_t> bytes = files::readAll(files::join(folder, name));
    out[prefix + name] = std::string(bytes.begin(), bytes.end());
  }
}

}  // namespace

SaveScene::SaveScene() {
  smallSchool().write(qtemp.path());
  docs.write("horario.xml", document);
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

}  // namespace tts::testing
