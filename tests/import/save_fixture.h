// An import scene for the fault tests: a small school in its working folder,
// the chosen document, and an older result beside it; the two states its
// folders may be left in: unchanged, or with the new result.
#pragma once

#include <map>
#include <string>

#include "tests/import/import_fixture.h"

namespace tts::testing {

class SaveScene : public ImportFixture {
 public:
  SaveScene();
  // The document's folder and the working folder, every file with its bytes
  // ("docs/..." and "qtemp/...").
  std::map<std::string, std::string> now() const;
};

// File operations of a whole import in a fresh scene.
long stepsOfAnImport();

// A fresh scene's folders, and the same after a clean import.
const std::map<std::string, std::string>& beforeImport();
const std::map<std::string, std::string>& afterImport();

}  // namespace tts::testing
