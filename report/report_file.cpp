#include <ctime>
#include <vector>

#include "report/report.h"
#include "system/error.h"
#include "system/files.h"

namespace tts::report {

std::string reportPath(Direction direction, const std::string& chosenPath) {
  std::string name = files::namePart(chosenPath);
  const size_t dot = name.rfind('.');
  if (dot != std::string::npos && dot > 0)
    name.erase(dot);
  const char* prefix = direction == Direction::Export ? "InformeExportacion" : "InformeImportacion";
  return files::folderPart(chosenPath) + prefix + name + ".html";
}

std::string nowText() {
  const std::time_t now = std::time(nullptr);
  char text[32];
  // Called by the shells' one thread only.
  std::strftime(text, sizeof text, "%d/%m/%Y %H:%M", std::localtime(&now));
  return text;
}

void writeReport(const RunReport& report) {
  const std::string target = reportPath(report.direction, report.document);
  // Removes the temporary file unless it was moved over the target.
  struct Temporary {
    std::string path;
    bool moved = false;
    ~Temporary() {
      if (!moved)
        files::removeQuietly(path);
    }
  } temporary{target + ".tmp"};
  // Written as it is made: a school's whole report is never held at once.
  files::OutputFile file(temporary.path);
  renderHtml(report, [&file](const std::string& piece) {
    file.write(reinterpret_cast<const uint8_t*>(piece.data()), piece.size());
  });
  file.close();
  // On the disk before it takes the report's name, so that a power cut
  // leaves the new report or the old one, never an empty file; and the name
  // on the disk before the run reports it.
  files::syncFile(temporary.path);
  files::replace(temporary.path, target);
  temporary.moved = true;
  files::syncFolder(files::folderPart(target));
}

std::optional<std::string> writeReportTelling(const RunReport& report) {
  try {
    writeReport(report);
    return std::nullopt;
  } catch (const Error& e) {
    // Told, not thrown: the tables or the result are already in place.
    return std::string(e.what());
  }
}

}  // namespace tts::report
