// How exportar and importar end on the output: a summary for people (what was
// written, the count of each kind of notice, the report's path) or, with
// --json, one JSON object (schema in docs/report.md).
#pragma once

#include <string>

#include "report/report.h"

namespace tts::cli {

// The summary, in the system's ANSI text.
std::string summaryText(const report::RunReport& run);

// The JSON object of a completed run, UTF-8, one line.
std::string jsonText(const report::RunReport& run);

// The JSON object of a run that failed: {"error": message}, UTF-8.
std::string jsonError(const std::string& ansiMessage);

}  // namespace tts::cli
