// The transfer report: a self-contained HTML page (UTF-8, no outside
// resources, readable on a phone and printable) that tells school staff what
// a run wrote and what it did not transfer as it stood, and why.
//
// One report per direction lives beside the chosen document, named after it
// ("InformeExportacion<nombre>.html", "InformeImportacion<nombre>.html"), and
// the next run of that direction replaces it.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "interchange/changes.h"
#include "interchange/notices.h"

namespace tts::report {

enum class Direction { Export, Import };

// What a completed run did. Texts are the system's ANSI text; paths native.
struct RunReport {
  Direction direction = Direction::Export;
  std::string document;  // the chosen document
  std::string qtemp;     // the working folder of the tables
  std::string when;      // date and time of the run, as shown ("12/12/2026 20:30")
  // The export: rows written per table, in the builders' order.
  std::vector<std::pair<std::string, size_t>> tables;
  // The import.
  std::string resultFile;
  size_t teachers = 0;
  size_t activities = 0;
  size_t withoutRoom = 0;   // classes that have no room
  size_t withoutGroup = 0;  // classes that have no group
  const Notices* notices = nullptr;
  // The export: what it changed in the tables it replaced (shown when given).
  const Changes* changes = nullptr;
};

// Where the report of `direction` for the chosen document goes: its folder,
// "InformeExportacion" or "InformeImportacion", its name with ".html" in
// place of its extension.
std::string reportPath(Direction direction, const std::string& chosenPath);

// The page, UTF-8.
std::string renderHtml(const RunReport& report);
// The same page handed to `put` in pieces, in order, so that a school's
// whole report need not be held at once.
using PagePiece = std::function<void(const std::string& utf8)>;
void renderHtml(const RunReport& report, const PagePiece& put);

// The local date and time now, as RunReport::when shows it.
std::string nowText();

// Writes the page to reportPath(), replacing the previous one in one step (a
// temporary file beside it, flushed to the disk, moved over it, and the
// folder flushed). Throws Error naming the file when it cannot be written.
void writeReport(const RunReport& report);

// writeReport() for the shells, once the run's tables or result are in place:
// the report cannot undo a completed run, so a failure to write it is told
// beside the run's success instead of as the run's error. Returns the reason
// (Error's text, naming the file), or nothing when the report was written.
std::optional<std::string> writeReportTelling(const RunReport& report);

}  // namespace tts::report
