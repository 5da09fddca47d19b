#include "cli/report_print.h"

#include <cstdint>
#include <cstdio>

#include "system/charset.h"
#include "system/files.h"
#include "system/text.h"

namespace tts::cli {

// A JSON string of the system's ANSI text, in plain ASCII: every other
// character as a \u escape, so the object reads the same whatever code page
// the console or the pipe that carries it uses.
std::string jsonString(const std::string& ansi) {
  std::string out = "\"";
  auto escape = [&out](uint32_t unit) {
    char text[16];  // room for any 32-bit value, though units are 16-bit
    std::snprintf(text, sizeof text, "\\u%04x", static_cast<unsigned>(unit));
    out += text;
  };
  const std::string utf8 = utf8FromAnsi(ansi);
  for (size_t i = 0; i < utf8.size();) {
    // The text comes from our own conversion, so it is well-formed UTF-8.
    size_t length = 1;
    const char32_t code = charset::nextUtf8(utf8, i, length);
    i += length;
    if (code == '"' || code == '\\') {
      out += '\\';
      out += static_cast<char>(code);
    } else if (code >= 0x20 && code < 0x7F) {
      out += static_cast<char>(code);
    } else if (code > 0xFFFF) {
      escape(0xD800 + ((code - 0x10000) >> 10));
      escape(0xDC00 + ((code - 0x10000) & 0x3FF));
    } else {
      escape(code);
    }
  }
  return out + "\"";
}

namespace {

std::string jsonPath(const std::string& path) {
  return jsonString(files::pathForMessage(path));
}

}  // namespace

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

std::string summaryText(const report::RunReport& run,
                        const std::optional<std::string>& reportFailure) {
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
  if (run.changes)
    text += changesText(*run.changes);
  const size_t total = run.notices ? run.notices->size() : 0;
  text += "Avisos: " + std::to_string(total) + "\n";
  for (NoticeKind kind : allNoticeKinds()) {
    if (isImportKind(kind) == isExport)
      continue;
    const size_t count = run.notices ? run.notices->count(kind) : 0;
    text += "  " + std::string(noticeKindName(kind)) + ": " + std::to_string(count) + "\n";
  }
  const std::string reportFile =
      files::pathForMessage(report::reportPath(run.direction, run.document));
  if (reportFailure)
    return text + "Informe: no se ha podido escribir (" + *reportFailure + ")\n";
  return text + "Informe: " + reportFile + "\n";
}

std::string jsonText(const report::RunReport& run,
                     const std::optional<std::string>& reportFailure) {
  const bool isExport = run.direction == report::Direction::Export;
  std::string out = "{\"orden\":\"" + std::string(isExport ? "exportar" : "importar") +
                    "\",\"documento\":" + jsonPath(run.document) + ",\"informe\":" +
                    (reportFailure ? "null,\"informe_error\":" + jsonString(*reportFailure)
                                   : jsonPath(report::reportPath(run.direction, run.document)));
  if (isExport) {
    out += ",\"carpeta\":" + jsonPath(run.qtemp) + ",\"tablas\":{";
    for (size_t i = 0; i < run.tables.size(); ++i) {
      out += (i ? "," : "") + jsonString(run.tables[i].first) + ":" +
             std::to_string(run.tables[i].second);
    }
    out += "}";
    if (run.changes)
      out += ",\"cambios\":" + changesJson(*run.changes);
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
