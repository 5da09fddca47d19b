// transtempax copias [--qtemp CARPETA] and transtempax restaurar [NÚMERO]
// [--qtemp CARPETA]: the copies of the tables that exports replaced, and
// putting one back.
#include <string>

#include "cli/arguments.h"
#include "cli/commands.h"
#include "export/restore.h"
#include "platform/copies.h"
#include "platform/files.h"
#include "platform/workfolder.h"
#include "platform/workfolder_messages.h"

namespace tts::cli {

namespace {

const CommandSyntax kCopiasSyntax{{{"--qtemp"}}, "", true};
const CommandSyntax kRestaurarSyntax{{{"--qtemp"}}, "el número de la copia", true};

std::string quoted(const std::string& path) {
  return "'" + files::pathForMessage(path) + "'";
}

std::string listOf(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names)
    text += (text.empty() ? "" : ", ") + name;
  return text;
}

// A copy number as the user writes it: 1 to 99999999.
int copyNumber(const std::string& text) {
  bool digits = !text.empty() && text.size() <= 8;
  for (char c : text)
    digits = digits && c >= '0' && c <= '9';
  if (!digits || std::stoi(text) == 0)
    throw UsageError("El número de copia '" + files::pathForMessage(text) +
                     "' no es válido: se escribe como lo muestra 'transtempax copias' (por "
                     "ejemplo 3)");
  return std::stoi(text);
}

}  // namespace

int runCopias(const Args& args, std::ostream& out) {
  const ParsedArguments parsed = parseArguments(args, kCopiasSyntax);
  if (!parsed.positional().empty())
    throw UsageError("Sobra el argumento: " + files::pathForMessage(parsed.positional()));
  const std::string folder = workingFolder(parsed.value("--qtemp").value_or(""));
  std::vector<copies::Copy> all;
  {
    // Holding the lock, after an interrupted run is put right.
    workfolder::Session session(folder);
    all = copies::list(folder);
  }
  if (all.empty()) {
    out << "No hay copias de tablas anteriores en " << quoted(folder) << ".\n";
    return kExitOk;
  }
  out << "Copias de tablas anteriores en " << quoted(folder) << " (la más reciente primero):\n";
  for (const copies::Copy& copy : all) {
    out << "\nCopia " << copy.number << ", " << copy.when << " (" << copy.operation << ", "
        << copy.program << ")\n";
    out << "  Tablas: " << listOf(copy.tables) << "\n";
    out << "  Archivos: " << listOf(copy.files) << "\n";
    out << "  Procedían de: " << (copy.origin.empty() ? "(no se sabe)" : copy.origin) << "\n";
    out << "  Sustituidas por: " << copy.replacedBy << "\n";
    if (!copy.missing.empty()) {
      std::vector<std::string> lacks;
      for (const std::string& file : copy.missing)
        lacks.push_back(workfolder::messages::copyLacks(file));
      out << "  DAÑADA, no se puede restaurar: " << listOf(lacks) << "\n";
    }
  }
  return kExitOk;
}

int runRestaurar(const Args& args, std::ostream& out) {
  const ParsedArguments parsed = parseArguments(args, kRestaurarSyntax);
  const int number = parsed.positional().empty() ? 0 : copyNumber(parsed.positional());
  const std::string folder = workingFolder(parsed.value("--qtemp").value_or(""));
  const RestoreSummary summary = restoreCopy(folder, number);
  out << "Restaurada la copia " << summary.restored.number << " (" << summary.restored.when
      << ") en " << quoted(folder) << ": " << listOf(summary.restored.tables) << ".\n";
  if (summary.keptAs > 0)
    out << "Las tablas sustituidas se guardan en la copia " << summary.keptAs << ".\n";
  return kExitOk;
}

}  // namespace tts::cli
