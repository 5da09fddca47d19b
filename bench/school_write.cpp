// Writing a synthetic school: the interchange document as the administration
// system lays it out, and SOLUC.DBF through our table service with the fields
// the timetable generator gives it.
#include <string>

#include "bench/school.h"
#include "system/files.h"

namespace tts::bench {

void addHeading(School& school) {
  school.comment =
      "Centro sint\xE9tico \"" + school.shape.name + "\" para las pruebas de rendimiento";
  school.entradas = {{"X_CENTRO", "23001234"}, {"C_ANNO", "2024"}};
  school.centre = "IES Sierra de Cazorla";
}

std::string interchangeDocument(const School& school) {
  return school.document();
}

void writeSchool(const School& school, const std::string& folder) {
  school.writeDocument(files::join(folder, kDocumentName));
  kit::writeSoluc(folder, school.soluc);
}

}  // namespace tts::bench
