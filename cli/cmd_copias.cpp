// transtempax copias [--qtemp CARPETA] [--json] and transtempax restaurar
// [NÚMERO] [--qtemp CARPETA] [--json]: the copies of the tables that exports
// replaced, and putting one back; with --json, one object (docs/cli.md).
#include <string>

#include "cli/arguments.h"
#include "cli/command_list.h"
#include "cli/commands.h"
#include "cli/json_out.h"
#include "export/restore.h"
#include "system/files.h"
#include "workfolder/copies.h"
#include "workfolder/workfolder.h"

namespace tts::cli {

namespace {

const CommandSyntax kCopiasSyntax{{{"--qtemp"}}, "", true};
const CommandSyntax kRestaurarSyntax{{{"--qtemp"}}, "el número de la copia", true};

// Joins the names with ", " between them, so {"PROFT", "AULAT"} gives "PROFT, AULAT", and an empty
// list gives an empty string, which the listing then prints after its label.
std::string listOf(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names)
    text += (text.empty() ? "" : ", ") + name;
  return text;
}

// A copy number as the user writes it: 1 to 99999999.
int copyNumber(const std::string& text) {
  // At most eight digits keeps the value at or below 99999999, well inside int, so std::stoi below
  // cannot go out of range; an empty text, a sign or a blank fails here.
  bool digits = !text.empty() && text.size() <= 8;
  for (char c : text)
    digits = digits && c >= '0' && c <= '9';
  // Leading zeros pass, so "007" gives 7, but any run of zeros gives 0 and is refused, because 0
  // is what runRestaurar passes when no number is written.
  if (!digits || std::stoi(text) == 0)
    throw UsageError("El número de copia '" + files::pathForMessage(text) +
                     "' no es válido: se escribe como lo muestra 'transtempax copias' (por "
                     "ejemplo 3)");
  return std::stoi(text);
}

json::Value jsonTexts(const std::vector<std::string>& texts) {
  json::Value out = json::Value::array();
  for (const std::string& text : texts)
    out.push_back(json::text(text));
  return out;
}

// A copy as the JSON of copias and restaurar give it.
json::Value jsonCopy(const copies::Copy& copy) {
  json::Value out = json::Value::object();
  out["numero"] = copy.number;
  out["fecha"] = json::text(copy.when);
  out["operacion"] = json::text(copy.operation);
  out["programa"] = json::text(copy.program);
  out["tablas"] = jsonTexts(copy.tables);
  out["archivos"] = jsonTexts(copy.files);
  // An unknown origin becomes JSON null, as the text listing writes "(no se sabe)" for it.
  out["origen"] = copy.origin.empty() ? json::Value(nullptr) : json::text(copy.origin);
  out["sustituidas_por"] = json::text(copy.replacedBy);
  return out;
}

std::string jsonCopies(const std::string& folder, const std::vector<copies::Copy>& all) {
  json::Value list = json::Value::array();
  for (const copies::Copy& copy : all)
    list.push_back(jsonCopy(copy));
  json::Value out = json::Value::object();
  out["orden"] = "copias";
  out["carpeta"] = json::path(folder);
  out["copias"] = list;
  return json::line(out);
}

std::string jsonRestored(const std::string& folder, const RestoreSummary& summary) {
  json::Value out = json::Value::object();
  out["orden"] = "restaurar";
  out["carpeta"] = json::path(folder);
  out["restaurada"] = jsonCopy(summary.restored);
  // A kept copy number of 0 or less means nothing was kept and is written as null; the text output
  // likewise leaves out its sentence.
  out["guardadas_en"] = summary.keptAs > 0 ? json::Value(summary.keptAs) : json::Value(nullptr);
  return json::line(out);
}

}  // namespace

int runCopias(const Args& args, std::ostream& out) {
  const ParsedArguments parsed = parseArguments(args, syntaxOf("copias"));
  if (!parsed.positional().empty())
    throw UsageError("Sobra el argumento: " + files::pathForMessage(parsed.positional()));
  const std::string folder = workingFolder(parsed.value("--qtemp").value_or(""));
  std::vector<copies::Copy> all;
  {
    // Holding the lock, after an interrupted run is put right.
    workfolder::Session session(folder);
    // The session is destroyed at the closing brace, so the list is taken under it but nothing is
    // written to the output while it lives.
    all = copies::list(folder);
  }
  // With --json an empty folder still gives one object, whose copias array is empty.
  if (parsed.has("--json")) {
    out << jsonCopies(folder, all);
    return kExitOk;
  }
  if (all.empty()) {
    out << "No hay copias de tablas anteriores en " << files::quotedPath(folder) << ".\n";
    return kExitOk;
  }
  out << "Copias de tablas anteriores en " << files::quotedPath(folder)
      << " (la más reciente primero):\n";
  // Copies are printed in the order copies::list returns them.
  for (const copies::Copy& copy : all) {
    out << "\nCopia " << copy.number << ", " << copy.when << " (" << copy.operation << ", "
        << copy.program << ")\n";
    out << "  Tablas: " << listOf(copy.tables) << "\n";
    out << "  Archivos: " << listOf(copy.files) << "\n";
    out << "  Procedían de: " << (copy.origin.empty() ? "(no se sabe)" : copy.origin) << "\n";
    out << "  Sustituidas por: " << copy.replacedBy << "\n";
  }
  return kExitOk;
}

int runRestaurar(const Args& args, std::ostream& out) {
  const ParsedArguments parsed = parseArguments(args, syntaxOf("restaurar"));
  // No operand stands as 0, which copyNumber never returns; the command's help says that restaurar
  // without a number puts back the most recent copy.
  const int number = parsed.positional().empty() ? 0 : copyNumber(parsed.positional());
  const std::string folder = workingFolder(parsed.value("--qtemp").value_or(""));
  const RestoreSummary summary = restoreCopy(folder, number);
  if (parsed.has("--json")) {
    out << jsonRestored(folder, summary);
    return kExitOk;
  }
  out << "Restaurada la copia " << summary.restored.number << " (" << summary.restored.when
      << ") en " << files::quotedPath(folder) << ": " << listOf(summary.restored.tables) << ".\n";
  // Only a positive keptAs is told, matching the null of the JSON form.
  if (summary.keptAs > 0)
    out << "Las tablas sustituidas se guardan en la copia " << summary.keptAs << ".\n";
  return kExitOk;
}

}  // namespace tts::cli
