// How exportar and importar end on the output: a summary for people (what was
// written, the kinds of notice that occurred, counted in words, and the
// report's path) or, with --json, one JSON object (schema in docs/cli.md).
#pragma once

#include <optional>
#include <string>

#include "cli/json_out.h"
#include "report/report.h"

namespace tts::cli {

// The summary, in the system's ANSI text. `reportFailure` is the reason the
// report could not be written, when it could not.
std::string summaryText(const report::RunReport& run,
                        const std::optional<std::string>& reportFailure = std::nullopt);

// "1 clase sin colocar", "3 clases sin colocar": a count of notices of one
// kind in words, ANSI.
std::string noticeCountText(NoticeKind kind, size_t count);

// The rows written per table, {"ASIGNOMT": 8, ...} in the builders' order.
json::Value jsonTables(const report::RunReport& run);
// The run's notices as a JSON array, each an object (empty without notices).
json::Value jsonNotices(const report::RunReport& run);
// What an export changes as the JSON object "cambios" (schema in docs/cli.md).
json::Value jsonChanges(const Changes& changes);

// What an export changes, for people: a line per table with its counts, then
// the rows added, removed and changed and the values lost (changes_print.cpp).
std::string changesText(const Changes& changes);
// The end of `exportar --simular`: the rows the export would write, what it
// would change, and every notice; or the same as one JSON object.
std::string simulationText(const report::RunReport& run);
std::string simulationJson(const report::RunReport& run);

// The JSON object of a completed run, plain ASCII, one line. When the report
// could not be written, "informe" is null and "informe_error" says why.
std::string jsonText(const report::RunReport& run,
                     const std::optional<std::string>& reportFailure = std::nullopt);

}  // namespace tts::cli
