// The selection paths that readRows takes: child steps from the root, each a
// name in no namespace with at most one attribute-equality test, as in
// /SERVICIO/SALIDAS/listasal[@seq="MATERIAS"]. Both back ends check them the
// same way, so both refuse the same paths.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tts::xml {

struct PathStep {
  std::string name;
  // The attribute tested and the value it must have (UTF-8), when the step
  // tests one.
  std::optional<std::string> attribute;
  std::string value;
};

// The steps of `path`. Throws Error "La ruta de selección '...' no es válida"
// for any path of another form.
std::vector<PathStep> stepsOf(const std::string& path);

// The steps of each path, in order; throws as stepsOf does, and Error when the
// paths do not all have the same number of steps.
std::vector<std::vector<PathStep>> stepsOfAll(const std::vector<std::string>& paths);

}  // namespace tts::xml
