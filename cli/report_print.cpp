#include "cli/report_print.h"

#include <cstdio>

#include "platform/files.h"
#include "platform/text.h"

namespace tts::cli {

namespace {

// A JSON string of the system's ANSI text.
std::string jsonString(const std::string& ansi) {
  std::string out = "\"";
  for (char c : utf8FromAnsi(ansi)) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", byte);
      out += escape;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

std::string jsonPath(const std::string& path) {
  return jsonString(files::pathForMessage(path));
}

std::string jsonNotice(const Notice& n) {
  std::string out = "{\"tipo\":\"" + std::string(noticeKindName(n.kind)) + "\",";
  out += n.table.empty() ? "\"lista\":" + jsonString(n.list) : "\"tabla\":" + jsonString(n.table);
  out += ",\"registro\":" + (n.record == 0 ? std::string("null") : std::to_string(n.record));
  out += ",\"campo\":" + jsonString(n.field) + ",\"valor\":" + jsonString(n.value) +
         ",\"texto\":" + jsonString(n.text);
  if (!n.teacher.empty())
    out += ",\"profesor\":" + jsonString(n.teacher);
  if (!n.day.empty())
    out += ",\"dia\":" + jsonString(n.day) + ",\"hora\":" + jsonString(n.hour);
  return out + "}";
}

}  // namespace

std::string summaryText(const report::RunReport& run) {
  std::string text;
  const bool isExport = run.direction == report::Direction::Export;
  if (isExport) {
    text += "Exportación terminada en '" + files::pathForMessage(run.qtemp) + "':\n";
    for (const auto& [table, rows] : run.tables)
      text += "  " + table + ": " + std::to_string(rows) + (rows == 1 ? " fila\n" : " filas\n");
  } else {
    text += files::pathForMessage(run.resultFile) + "\n";
    text += "Profesores: " + std::to_string(run.teachers) + "\n";
    text += "Actividades: " + std::to_string(run.activities) + "\n";
  }
  const size_t total = run.notices ? run.notices->size() : 0;
  text += "Avisos: " + std::to_string(total) + "\n";
  for (NoticeKind kind : allNoticeKinds()) {
    if (isImportKind(kind) == isExport)
      continue;
    const size_t count = run.notices ? run.notices->count(kind) : 0;
    text += "  " + std::string(noticeKindName(kind)) + ": " + std::to_string(count) + "\n";
  }
  text +=
      "Informe: " + files::pathForMessage(report::reportPath(run.direction, run.document)) + "\n";
  return text;
}

std::string jsonText(const report::RunReport& run) {
  const bool isExport = run.direction == report::Direction::Export;
  std::string out = "{\"orden\":\"" + std::string(isExport ? "exportar" : "importar") +
                    "\",\"documento\":" + jsonPath(run.document) +
                    ",\"informe\":" + jsonPath(report::reportPath(run.direction, run.document));
  if (isExport) {
    out += ",\"carpeta\":" + jsonPath(run.qtemp) + ",\"tablas\":{";
    for (size_t i = 0; i < run.tables.size(); ++i) {
      out += (i ? "," : "") + jsonString(run.tables[i].first) + ":" +
             std::to_string(run.tables[i].second);
    }
    out += "}";
  } else {
    out += ",\"resultado\":" + jsonPath(run.resultFile) +
           ",\"profesores\":" + std::to_string(run.teachers) +
           ",\"actividades\":" + std::to_string(run.activities);
  }
  out += ",\"avisos\":[";
  if (run.notices) {
    for (size_t i = 0; i < run.notices->size(); ++i)
      out += (i ? "," : "") + jsonNotice(run.notices->all()[i]);
  }
  return out + "]}\n";
}

std::string jsonError(const std::string& ansiMessage) {
  return "{\"error\":" + jsonString(ansiMessage) + "}\n";
}

}  // namespace tts::cli
