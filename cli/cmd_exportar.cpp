// transtempax exportar DOCUMENTO.xml [--hora-inicio HH:MM] [--qtemp CARPETA] [--simular]
//                     [--forzar] [--json]
//
// The export without its windows: the start time comes from the command line
// instead of the dialog. Since there is no dialog to show again, a time the
// dialog would not accept is a usage mistake.
#include <optional>
#include <string>
#include <vector>

#include "cli/arguments.h"
#include "cli/command_list.h"
#include "cli/commands.h"
#include "cli/report_print.h"
#include "export/export_run.h"
#include "export/start_time.h"
#include "interchange/records.h"
#include "system/error.h"
#include "system/files.h"

namespace tts::cli {

namespace {

struct ExportOptions {
  std::string document;
  std::string startTime = kDefaultStartTime;
  std::string qtemp;
  bool json = false;
  bool simulate = false;
  bool force = false;
};

// Command-line text as the system's text (it is native, like a path).
std::string systemText(const std::string& argument) {
  return files::pathForMessage(argument);
}

ExportOptions parse(const Args& args) {
  const ParsedArguments parsed = parseArguments(args, syntaxOf("exportar"));
  ExportOptions options;
  options.document = parsed.positional();
  options.startTime = parsed.value("--hora-inicio").value_or(kDefaultStartTime);
  options.qtemp = parsed.value("--qtemp").value_or("");
  options.json = parsed.has("--json");
  options.simulate = parsed.has("--simular");
  options.force = parsed.has("--forzar");
  return options;
}

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// The shape of the dialog's edit (mask "!90:00"): an hour digit or a blank in
// its place, an hour digit, ":", two minute digits.
bool hasEditShape(const std::string& text) {
  return text.size() == 5 && (isDigit(text[0]) || text[0] == ' ') && isDigit(text[1]) &&
         text[2] == ':' && isDigit(text[3]) && isDigit(text[4]);
}

void checkStartTime(const std::string& text) {
  if (!hasEditShape(text)) {
    throw UsageError("La hora de inicio '" + systemText(text) +
                     "' no tiene la forma HH:MM (por ejemplo 08:00 o \" 8:00\")");
  }
  if (!exporting::startTimeInRange(text)) {
    throw UsageError("La hora de inicio '" + systemText(text) +
                     "' no es válida: las horas van de 00 a 23 y los minutos de 00 a 59");
  }
}

}  // namespace

int runExportar(const Args& args, std::ostream& out) {
  const ExportOptions options = parse(args);
  checkStartTime(options.startTime);
  if (!files::exists(options.document))
    throw Error(noDocument(options.document));
  // A document that does not load ends the export before any table is touched.
  Lists lists = readExportLists(options.document);
  const std::string qtemp = workingFolder(options.qtemp);

  bool asked = false;
  const StartTimeDialog startTime = [&]() -> std::string {
    // The time was checked above, so the run asks once; asking again would
    // mean a time the dialog rejects.
    if (asked)
      throw UsageError("La hora de inicio no es válida");
    asked = true;
    return options.startTime;
  };
  Notices notices;
  ExportChoices choices;
  choices.simulate = options.simulate;
  // Without a window to ask in, emptying a table takes --forzar.
  if (!options.force) {
    choices.shrink = [](const std::vector<const TableChanges*>& tables) -> bool {
      throw Error(shrinkRefusal(tables) + ". Para exportar de todos modos, use --forzar");
    };
  }
  const ExportSummary summary =
      runExport(std::move(lists), qtemp, startTime, &notices, options.document, choices);

  report::RunReport run;
  run.direction = report::Direction::Export;
  run.document = options.document;
  run.qtemp = qtemp;
  run.when = report::nowText();
  run.tables = summary.rows;
  run.notices = &notices;
  run.changes = &summary.changes;
  if (options.simulate) {
    out << (options.json ? simulationJson(run) : simulationText(run));
    return kExitOk;
  }
  const std::optional<std::string> reportFailure = report::writeReportTelling(run);
  out << (options.json ? jsonText(run, reportFailure) : summaryText(run, reportFailure));
  return kExitOk;
}

}  // namespace tts::cli
