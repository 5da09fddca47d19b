// How exportar and importar end on the output: a summary for people (what was
// written, the count of each kind of notice, the report's path) or, with
// --json, one JSON object (schema in docs/report.md).
#pragma once

#include <optional>
#include <string>

#include "report/report.h"

namespace tts::cli {

// The summary, in the system's ANSI text. `reportFailure` is the reason the
// report could not be written, when it could not.
std::string summaryText(const report::RunReport& run,
                        const std::optional<std::string>& reportFailure = std::nullopt);

// The JSON object of a completed run, plain ASCII, one line. When the report
// could not be written, "informe" is null and "informe_error" says why.
std::string jsonText(const report::RunReport& run,
                     const std::optional<std::string>& reportFailure = std::nullopt);

// The JSON object of a run that failed: {"error": message}, UTF-8.
std::string jsonError(const std::string& ansiMessage);

// A JSON string of the system's ANSI text, plain ASCII.
std::string jsonString(const std::string& ansi);
// One notice as a JSON object.
std::string jsonNotice(const Notice& notice);

// What an export changes, for people: a line per table with its counts, then
// the rows added, removed and changed and the values lost (changes_print.cpp).
std::string changesText(const Changes& changes);
// The same as the JSON object "cambios" (schema in docs/report.md).
std::string changesJson(const Changes& changes);
// The end of `exportar --simular`: the rows the export would write, what it
// would change, and every notice; or the same as one JSON object.
std::string simulationText(const report::RunReport& run);
std::string simulationJson(const report::RunReport& run);

}  // namespace tts::cli
