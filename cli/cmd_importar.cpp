// transtempax importar DOCUMENTO.xml [--qtemp CARPETA]: the import, with the
// result's path and a short summary on the output.
#include <memory>
#include <string>

#include "cli/arguments.h"
#include "cli/commands.h"
#include "import/import_run.h"
#include "platform/files.h"

namespace tts::cli {

namespace {

const CommandSyntax kSyntax{{{"--qtemp"}}, "el documento de Scolvia"};

}  // namespace

int runImportar(const Args& args, std::ostream& out) {
  const ParsedArguments parsed = parseArguments(args, kSyntax);
  const std::string& document = parsed.positional();
  if (!files::exists(document))
    throw Error("No existe archivo");

  std::unique_ptr<xml::Document> doc;
  ImportSummary summary =
      ImportarSolucion(doc, document, workingFolder(parsed.value("--qtemp").value_or("")));
  out << files::pathForMessage(summary.resultFile) << "\n";
  out << "Profesores: " + std::to_string(summary.teachers) + "\n";
  out << "Actividades: " + std::to_string(summary.activities) + "\n";
  out << "Tramos no encontrados: " + std::to_string(summary.slotsNotFound) + "\n";
  out << "Aulas no encontradas: " + std::to_string(summary.roomsNotFound) + "\n";
  out << "Grupos no encontrados: " + std::to_string(summary.groupsNotFound) + "\n";
  out << "Materias sin código: " + std::to_string(summary.subjectsNotFound) + "\n";
  return kExitOk;
}

}  // namespace tts::cli
