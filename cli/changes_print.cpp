// What an export changes, as the tool prints it: lines for people, or the
// JSON object "cambios".
#include <string>

#include "cli/report_print.h"
#include "report/report_changes.h"
#include "system/files.h"

namespace tts::cli {

namespace {

std::string named(const RowName& row) {
  return row.name.empty() ? row.code : row.code + " (" + row.name + ")";
}

std::string fieldsOf(const ChangedRow& row) {
  std::string text;
  for (const std::string& field : row.fields)
    text += (text.empty() ? "" : ", ") + field;
  return text;
}

template <typename Row, typename Text>
void listRows(std::string& out, const char* what, const std::vector<Row>& rows, Text text) {
  for (size_t i = 0; i < rows.size() && i < report::kNamedRows; ++i)
    out += "    " + std::string(what) + ": " + text(rows[i]) + "\n";
  if (rows.size() > report::kNamedRows)
    out += "    y " + std::to_string(rows.size() - report::kNamedRows) + " más\n";
}

std::string jsonRow(const RowName& row) {
  return "{\"codigo\":" + jsonString(row.code) + ",\"nombre\":" + jsonString(row.name);
}

template <typename Row, typename Json>
std::string jsonList(const std::vector<Row>& rows, Json json) {
  std::string out = "[";
  for (size_t i = 0; i < rows.size(); ++i)
    out += (i ? "," : "") + json(rows[i]);
  return out + "]";
}

}  // namespace

std::string changesText(const Changes& changes) {
  std::string out = "Cambios en las tablas de Tempaxin:\n";
  for (const TableChanges& t : changes.tables) {
    out += "  " + t.table + ": ";
    if (!t.unreadable.empty()) {
      out += "no se ha podido leer la tabla anterior (" + t.unreadable + ")\n";
      continue;
    }
    if (!t.existed) {
      out += "tabla nueva, " + std::to_string(t.after) + (t.after == 1 ? " fila\n" : " filas\n");
      continue;
    }
    out += std::to_string(t.before) + " antes, " + std::to_string(t.after) +
           " ahora: " + report::countsText(t) + "\n";
    listRows(out, "añadida", t.added, named);
    listRows(out, "quitada", t.removed, named);
    listRows(out, "cambiada", t.changed,
             [](const ChangedRow& row) { return named(row.row) + ": " + fieldsOf(row); });
    for (const LostField& lost : t.lost) {
      out += "    se pierde: " + report::lostText(lost);
      if (changes.copy > 0)
        out += " (la copia " + std::to_string(changes.copy) + " lo guarda)";
      out += "\n";
    }
  }
  return out;
}

std::string changesJson(const Changes& changes) {
  std::string out =
      "{\"copia\":" + (changes.copy > 0 ? std::to_string(changes.copy) : "null") + ",\"tablas\":[";
  for (size_t i = 0; i < changes.tables.size(); ++i) {
    const TableChanges& t = changes.tables[i];
    out +=
        (i ? "," : "") + std::string("{\"tabla\":") + jsonString(t.table) +
        ",\"existia\":" + (t.existed ? "true" : "false") +
        ",\"antes\":" + std::to_string(t.before) + ",\"ahora\":" + std::to_string(t.after) +
        ",\"conservadas\":" + std::to_string(t.kept) +
        ",\"anadidas\":" + jsonList(t.added, [](const RowName& r) { return jsonRow(r) + "}"; }) +
        ",\"quitadas\":" + jsonList(t.removed, [](const RowName& r) { return jsonRow(r) + "}"; }) +
        ",\"cambiadas\":" +
        jsonList(t.changed,
                 [](const ChangedRow& r) {
                   return jsonRow(r.row) + ",\"campos\":" +
                          jsonList(r.fields, [](const std::string& f) { return jsonString(f); }) +
                          "}";
                 }) +
        ",\"perdidos\":" + jsonList(t.lost, [](const LostField& l) {
          return "{\"campo\":" + jsonString(l.field) + ",\"filas\":" + std::to_string(l.rows) + "}";
        });
    if (!t.unreadable.empty())
      out += ",\"ilegible\":" + jsonString(t.unreadable);
    out += "}";
  }
  return out + "]}";
}

std::string simulationText(const report::RunReport& run) {
  std::string text = "Simulación: nada ha cambiado en '" + files::pathForMessage(run.qtemp) +
                     "'. La exportación escribiría:\n";
  for (const auto& [table, rows] : run.tables)
    text += "  " + table + ": " + std::to_string(rows) + (rows == 1 ? " fila\n" : " filas\n");
  if (run.changes)
    text += changesText(*run.changes);
  const size_t total = run.notices ? run.notices->size() : 0;
  text += "Avisos: " + std::to_string(total) + "\n";
  for (NoticeKind kind : allNoticeKinds()) {
    if (!isImportKind(kind)) {
      text += "  " + std::string(noticeKindName(kind)) + ": " +
              std::to_string(run.notices ? run.notices->count(kind) : 0) + "\n";
    }
  }
  if (run.notices) {
    for (const Notice& n : run.notices->all()) {
      text += "  " + std::string(noticeKindName(n.kind)) + " " + n.list +
              (n.record ? " " + std::to_string(n.record) : std::string()) + ": " + n.text + "\n";
    }
  }
  return text;
}

std::string simulationJson(const report::RunReport& run) {
  std::string out = "{\"orden\":\"exportar\",\"simulacion\":true,\"documento\":" +
                    jsonString(files::pathForMessage(run.document)) +
                    ",\"carpeta\":" + jsonString(files::pathForMessage(run.qtemp)) +
                    ",\"tablas\":{";
  for (size_t i = 0; i < run.tables.size(); ++i) {
    out += (i ? "," : "") + jsonString(run.tables[i].first) + ":" +
           std::to_string(run.tables[i].second);
  }
  out += "}";
  if (run.changes)
    out += ",\"cambios\":" + changesJson(*run.changes);
  out += ",\"avisos\":[";
  if (run.notices) {
    for (size_t i = 0; i < run.notices->size(); ++i)
      out += (i ? "," : "") + jsonNotice(run.notices->all()[i]);
  }
  return out + "]}\n";
}

}  // namespace tts::cli
