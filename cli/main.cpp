// transtempax: the command-line tool over the core.
#include <iostream>
#include <string>

#include "cli/commands.h"
#include "cli/report_print.h"

namespace {

const char* const kUsage =
    "Uso:\n"
    "  transtempax tabla ARCHIVO.DBF\n"
    "  transtempax exportar DOCUMENTO.xml [--hora-inicio HH:MM] [--qtemp CARPETA] [--json]\n"
    "  transtempax importar DOCUMENTO.xml [--qtemp CARPETA] [--json]\n";

// Takes "--json" out of the arguments; true when it was there.
bool takeJsonFlag(tts::cli::Args& args) {
  bool found = false;
  for (auto it = args.begin(); it != args.end();) {
    if (*it == "--json") {
      found = true;
      it = args.erase(it);
    } else {
      ++it;
    }
  }
  return found;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace tts::cli;
  Args args(argv + 1, argv + argc);
  // With --json a failure is a JSON object on the output too.
  bool json = false;
  try {
    if (args.empty())
      throw UsageError("Falta la orden");
    std::string command = args.front();
    args.erase(args.begin());
    if (command == "tabla")
      return runTabla(args, std::cout);
    if (command == "exportar" || command == "importar") {
      json = takeJsonFlag(args);
      return command == "exportar" ? runExportar(args, std::cout, json)
                                   : runImportar(args, std::cout, json);
    }
    throw UsageError("Orden desconocida: " + command);
  } catch (const UsageError& e) {
    if (json)
      std::cout << jsonError(e.what());
    std::cerr << forTerminal(e.what()) << "\n" << forTerminal(kUsage);
    return kExitUsage;
  } catch (const tts::Error& e) {
    if (json) {
      std::cout << jsonError(e.what());
      return kExitError;
    }
    std::cerr << forTerminal(e.what()) << "\n";
    return kExitError;
  } catch (const std::exception& e) {
    std::cerr << e.what() << "\n";
    return kExitError;
  }
}
