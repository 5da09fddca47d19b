// What an export changes, as the tool prints it: lines for people, or the
// JSON object "cambios"; and the end of a dry run.
#include <string>

#include "cli/report_print.h"
#include "report/report_changes.h"
#include "system/files.h"
#include "system/text.h"

namespace tts::cli {

namespace {

// The code alone when the name is empty, otherwise "code (name)".
std::string named(const RowName& row) {
  return row.name.empty() ? row.code : row.code + " (" + row.name + ")";
}

// Joins the changed field names with ", ", so {"A", "B"} gives "A, B".
std::string fieldsOf(const ChangedRow& row) {
  std::string text;
  for (const std::string& field : row.fields)
    text += (text.empty() ? "" : ", ") + field;
  return text;
}

// Prints at most report::kNamedRows rows, each on its own line indented four spaces after its
// label. When N rows exceed a limit of L, a last line "y N-L más" counts the rest.
template <typename Row, typename Text>
void listRows(std::string& out, const char* what, const std::vector<Row>& rows, Text text) {
  for (size_t i = 0; i < rows.size() && i < report::kNamedRows; ++i)
    out += "    " + std::string(what) + ": " + text(rows[i]) + "\n";
  if (rows.size() > report::kNamedRows)
    out += "    y " + std::to_string(rows.size() - report::kNamedRows) + " más\n";
}

json::Value jsonRow(const RowName& row) {
  json::Value out = json::Value::object();
  out["codigo"] = json::text(row.code);
  out["nombre"] = json::text(row.name);
  return out;
}

json::Value jsonRows(const std::vector<RowName>& rows) {
  json::Value out = json::Value::array();
  for (const RowName& row : rows)
    out.push_back(jsonRow(row));
  return out;
}

}  // namespace

// Each table gets a single line when its earlier version was unreadable or did not exist.
// Otherwise it gets the before and after counts with report::countsText, then the added, removed
// and changed rows, then one line per lost field.
std::string changesText(const Changes& changes) {
  std::string out = "Cambios en las tablas de Tempaxin:\n";
  for (const TableChanges& t : changes.tables) {
    out += "  " + t.table + ": ";
    // Checked first, so an unreadable table shows only the reason and none of its counts.
    if (!t.unreadable.empty()) {
      out += "no se ha podido leer la tabla anterior (" + t.unreadable + ")\n";
      continue;
    }
    if (!t.existed) {
      // The singular "fila" only for exactly one row; zero also takes "filas".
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
      // A positive copy number is named as the copy that keeps the lost values; zero or less adds
      // nothing to the line.
      if (changes.copy > 0)
        out += " (la copia " + std::to_string(changes.copy) + " lo guarda)";
      out += "\n";
    }
  }
  return out;
}

// Carries the same data as changesText but lists every row, with no kNamedRows cutoff. The
// "ilegible" key appears only for a table whose earlier version could not be read.
json::Value jsonChanges(const Changes& changes) {
  json::Value out = json::Value::object();
  // JSON null rather than 0 when there is no positive copy number.
  out["copia"] = changes.copy > 0 ? json::Value(changes.copy) : json::Value(nullptr);
  json::Value tables = json::Value::array();
  for (const TableChanges& t : changes.tables) {
    json::Value table = json::Value::object();
    table["tabla"] = json::text(t.table);
    table["existia"] = t.existed;
    table["antes"] = t.before;
    table["ahora"] = t.after;
    table["conservadas"] = t.kept;
    table["anadidas"] = jsonRows(t.added);
    table["quitadas"] = jsonRows(t.removed);
    json::Value changed = json::Value::array();
    for (const ChangedRow& row : t.changed) {
      json::Value item = jsonRow(row.row);
      json::Value fields = json::Value::array();
      for (const std::string& field : row.fields)
        fields.push_back(json::text(field));
      item["campos"] = fields;
      changed.push_back(item);
    }
    table["cambiadas"] = changed;
    json::Value lost = json::Value::array();
    for (const LostField& field : t.lost) {
      json::Value item = json::Value::object();
      item["campo"] = json::text(field.field);
      item["filas"] = field.rows;
      lost.push_back(item);
    }
    table["perdidos"] = lost;
    if (!t.unreadable.empty())
      table["ilegible"] = json::text(t.unreadable);
    tables.push_back(table);
  }
  out["tablas"] = tables;
  return out;
}

// The end of a dry run: it says the folder is unchanged, then gives the row count each table would
// get, the changes when they were computed, and the notices.
std::string simulationText(const report::RunReport& run) {
  std::string text = "Simulación: nada ha cambiado en '" + files::pathForMessage(run.qtemp) +
                     "'. La exportación escribiría:\n";
  for (const auto& [table, rows] : run.tables)
    text += "  " + table + ": " + std::to_string(rows) + (rows == 1 ? " fila\n" : " filas\n");
  if (run.changes)
    text += changesText(*run.changes);
  // No notice list at all counts as zero, giving "Avisos: ninguno".
  const size_t total = run.notices ? run.notices->size() : 0;
  if (total == 0)
    return text + "Avisos: ninguno\n";
  text += "Avisos: " + std::to_string(total) + ":\n";
  for (const Notice& n : run.notices->all()) {
    // The record number is appended only when it is nonzero.
    text += "  " + std::string(noticeKindName(n.kind)) + " " + n.table + n.list +
            (n.record ? " " + std::to_string(n.record) : std::string()) + ": " + n.text + "\n";
  }
  return text;
}

// The same dry run as one JSON line; "cambios" is present only when changes were computed.
std::string simulationJson(const report::RunReport& run) {
  json::Value out = json::Value::object();
  out["orden"] = "exportar";
  out["simulacion"] = true;
  out["documento"] = json::path(run.document);
  out["carpeta"] = json::path(run.qtemp);
  out["tablas"] = jsonTables(run);
  if (run.changes)
    out["cambios"] = jsonChanges(*run.changes);
  out["avisos"] = jsonNotices(run);
  return json::line(out);
}

}  // namespace tts::cli
