// transtempax importar DOCUMENTO.xml [--qtemp CARPETA]: the import, with the
// result's path and a short summary on the output.
#include <memory>
#include <string>

#include "cli/commands.h"
#include "cli/report_print.h"
#include "import/import_run.h"
#include "platform/files.h"

namespace tts::cli {

int runImportar(const Args& args, std::ostream& out, bool json) {
  std::string document;
  std::string qtemp;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--qtemp") {
      if (i + 1 == args.size())
        throw UsageError("Falta la carpeta tras --qtemp");
      qtemp = args[++i];
      if (qtemp.empty())
        throw UsageError("La carpeta de --qtemp está vacía");
    } else if (arg.rfind("--", 0) == 0) {
      throw UsageError("Opción desconocida: " + files::pathForMessage(arg));
    } else if (document.empty()) {
      document = arg;
    } else {
      throw UsageError("Sobra el argumento: " + files::pathForMessage(arg));
    }
  }
  if (document.empty())
    throw UsageError("Falta el documento");
  if (!files::exists(document))
    throw Error("No existe archivo");

  std::unique_ptr<xml::Document> doc;
  Notices notices;
  const std::string folder = workingFolder(qtemp);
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
  report::writeReport(run);
  out << (json ? jsonText(run) : forTerminal(summaryText(run)));
  return kExitOk;
}

}  // namespace tts::cli
