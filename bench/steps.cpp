/*
 * Wraps the export and three variants of the import as the steps the benchmark times. Each import
 * step passes ImportarSolucion an empty document pointer and keeps only the teacher and class
 * counts of its summary. The three differ only in the lookups and the result writing they pass.
 */
#include "bench/steps.h"

#include <memory>
#include <string>

#include "export/export_run.h"
#include "import/import_run.h"
#include "import/scan/scan_lookups.h"
#include "interchange/records.h"

namespace tts::bench {

void exportStep(const Folders& folders) {
  // The start time is pinned to 08:00, so every run writes the same tables.
  runExport(readExportLists(folders.document), folders.qtemp, [] { return std::string("08:00"); });
}

ResultShape importStep(const Folders& folders) {
  std::unique_ptr<xml::Document> doc;
  const ImportSummary summary = ImportarSolucion(doc, folders.document, folders.qtemp);
  return {summary.teachers, summary.activities};
}

ResultShape treeStep(const Folders& folders) {
  std::unique_ptr<xml::Document> doc;
  const ImportSummary summary = ImportarSolucion(doc, folders.document, folders.qtemp,
                                                 makeIndexedLookups, nullptr, ResultWriting::Tree);
  return {summary.teachers, summary.activities};
}

ResultShape scanStep(const Folders& folders) {
  std::unique_ptr<xml::Document> doc;
  const ImportSummary summary =
      ImportarSolucion(doc, folders.document, folders.qtemp, makeScanLookups);
  return {summary.teachers, summary.activities};
}

}  // namespace tts::bench
