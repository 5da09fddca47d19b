// transtempax: the command-line tool over the core.
#include <sstream>
#include <string>

#include "cli/arguments.h"
#include "cli/commands.h"
#include "cli/console.h"
#include "cli/report_print.h"
#include "system/files.h"
#include "workfolder/copies.h"

namespace {

const char* const kUsage =
    "Uso:\n"
    "  transtempax exportar DOCUMENTO.xml [--hora-inicio HH:MM] [--qtemp CARPETA]\n"
    "                       [--simular] [--forzar] [--json]\n"
    "  transtempax importar DOCUMENTO.xml [--qtemp CARPETA] [--json]\n"
    "  transtempax tabla ARCHIVO.DBF\n"
    "  transtempax copias [--qtemp CARPETA]\n"
    "  transtempax restaurar [NÚMERO] [--qtemp CARPETA]\n"
    "  transtempax --help | --version\n"
    "\n"
    "  exportar  escribe las tablas de Tempaxin (ASIGNOMT, PROFT, AULAT, GRUPOST,\n"
    "            ASIGT, DIASHORAST) a partir del documento de Scolvia.\n"
    "  importar  escribe ResultadoTempax<DOCUMENTO>.xml junto al documento a partir\n"
    "            de la solución SOLUC y de las tablas exportadas.\n"
    "  tabla     muestra los campos y las filas de una tabla dBase.\n"
    "  copias    muestra las copias de las tablas que sustituyeron las exportaciones.\n"
    "  restaurar vuelve a poner las tablas de la copia más reciente (o de la copia\n"
    "            NÚMERO) y guarda las actuales como una copia nueva.\n"
    "\n"
    "  --hora-inicio HH:MM  hora de inicio de la primera clase (08:00 si se omite)\n"
    "  --qtemp CARPETA      carpeta de trabajo de Tempaxin (C:\\QTEMP si se omite)\n"
    "  --json               en lugar del resumen, un objeto JSON (docs/report.md)\n"
    "  --simular            exportar: lee y comprueba todo y dice qué cambiaría en las\n"
    "                       tablas, sin cambiar nada\n"
    "  --forzar             exportar: aunque deje vacía una tabla con filas o quite\n"
    "                       más de la mitad de sus filas\n"
    "  Las opciones se escriben también así: --qtemp=CARPETA.\n"
    "\n"
    "Salida: 0 hecho, 1 error (el mensaje, en la salida de errores), 2 orden mal escrita.\n";

// Whether a run asked for JSON: its answer, an error included, is then one
// JSON object on the output.
bool asksForJson(const tts::cli::Args& args) {
  for (const std::string& arg : args) {
    if (arg == "--")
      return false;
    if (arg == "--json")
      return true;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace tts::cli;
  tts::copies::setProgramName("transtempax");
  Args args(argv + 1, argv + argc);
  std::ostringstream out;
  int code = kExitError;
  try {
    if (args.empty())
      throw UsageError("Falta la orden");
    const std::string command = args.front();
    args.erase(args.begin());
    if (command == "--version") {
      out << "transtempax (TransTempaxScolvia) " << TTS_VERSION << "\n";
      code = kExitOk;
    } else if (command == "--help" || command == "-h" || asksForHelp(args)) {
      out << kUsage;
      code = kExitOk;
    } else if (command == "tabla") {
      code = runTabla(args, out);
    } else if (command == "exportar") {
      code = runExportar(args, out);
    } else if (command == "importar") {
      code = runImportar(args, out);
    } else if (command == "copias") {
      code = runCopias(args, out);
    } else if (command == "restaurar") {
      code = runRestaurar(args, out);
    } else {
      throw UsageError("Orden desconocida: " + tts::files::pathForMessage(command));
    }
  } catch (const UsageError& e) {
    writeText(Stream::Out, asksForJson(args) ? jsonError(e.what()) : out.str());
    writeText(Stream::Err, std::string(e.what()) + "\n" + kUsage);
    return kExitUsage;
  } catch (const tts::Error& e) {
    if (asksForJson(args)) {
      writeText(Stream::Out, jsonError(e.what()));
      return kExitError;
    }
    writeText(Stream::Out, out.str());
    writeText(Stream::Err, std::string(e.what()) + "\n");
    return kExitError;
  } catch (const std::exception& e) {
    writeText(Stream::Out, out.str());
    writeText(Stream::Err, std::string(e.what()) + "\n");
    return kExitError;
  }
  writeText(Stream::Out, out.str());
  return code;
}
