/*
 * Runs the import in two temporary folders: run writes the school's tables and the document, then
 * import clears the notices and passes the paths and strategy to ImportarSolucion, and run reads
 * back the result.
 */
#include "tests/import/import_fixture.h"

#include "system/files.h"

namespace tts::testing {

ImportFixture::ImportFixture()
    : docPath(docs.file("horario.xml")), resultPath(docs.file("ResultadoTempaxhorario.xml")) {}

std::vector<std::string> ImportFixture::run(const School& school, const LookupsFactory& strategy,
                                            bool withNames) {
  school.writeTables(qtemp.path());
  docs.write("horario.xml", document);
  summary = import(strategy);
  return resultLines(resultPath, withNames);
}

ImportSummary ImportFixture::import(const LookupsFactory& strategy) {
  std::unique_ptr<xml::Document> doc;
  // Reset so that notices holds only what this import noted.
  notices = Notices();
  return ImportarSolucion(doc, docPath, qtemp.path(), strategy, &notices);
}

}  // namespace tts::testing
