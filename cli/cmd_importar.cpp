// transtempax importar DOCUMENTO.xml [--qtemp CARPETA] [--json]: the import,
// with the result's path and a summary of its notices (or one JSON object) on
// the output.
#include <memory>
#include <optional>
#include <string>

#include "cli/arguments.h"
#include "cli/command_list.h"
#include "cli/commands.h"
#include "cli/report_print.h"
#include "import/import_run.h"
#include "system/files.h"

namespace tts::cli {

int runImportar(const Args& args, std::ostream& out) {
  const ParsedArguments parsed = parseArguments(args, syntaxOf("importar"));
  const std::string& document = parsed.positional();
  if (!files::exists(document))
    throw Error(noDocument(document));

  std::unique_ptr<xml::Document> doc;
  Notices notices;
  const std::string folder = workingFolder(parsed.value("--qtemp").value_or(""));
  const ImportSummary summary = ImportarSolucion(doc, document, folder, &notices);

  report::RunReport run;
  run.direction = report::Direction::Import;
  run.document = document;
  run.qtemp = folder;
  run.when = report::nowText();
  run.resultFile = summary.resultFile;
  run.teachers = summary.teachers;
  run.activities = summary.activities;
  run.withoutRoom = summary.withoutRoom;
  run.withoutGroup = summary.withoutGroup;
  run.notices = &notices;
  const std::optional<std::string> reportFailure = report::writeReportTelling(run);
  out << (parsed.has("--json") ? jsonText(run, reportFailure) : summaryText(run, reportFailure));
  return kExitOk;
}

}  // namespace tts::cli
