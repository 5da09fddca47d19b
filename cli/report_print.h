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

}  // namespace tts::cli
