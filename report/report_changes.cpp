/*
 * Builds the HTML section that lists, table by table, what an export changed: a counts line for
 * each table, then lists of added, removed and changed rows, each capped at kNamedRows, and the
 * fields whose values are lost. Row texts and table names are escaped here; the list titles are
 * fixed strings.
 */
#include "report/report_changes.h"

#include "xml/writing.h"

namespace tts::report {

namespace {

// plural(1, "fila", "filas") gives "1 fila"; 0 and 2 take the plural form.
std::string plural(size_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

// A row with no name shows only its code.
std::string named(const RowName& row) {
  return row.name.empty() ? row.code : row.code + " (" + row.name + ")";
}

template <typename Row, typename Text>
std::string rowList(const char* title, const std::vector<Row>& rows, Text text) {
  // An empty list adds nothing to the page, not even its heading.
  if (rows.empty())
    return "";
  std::string out =
      "<p>" + std::string(title) + " (" + std::to_string(rows.size()) + "):</p>\n<ul>\n";
  for (size_t i = 0; i < rows.size() && i < kNamedRows; ++i)
    out += "<li>" + xml::escaped(text(rows[i])) + "</li>\n";
  // With 103 rows the list names 100 and ends with "y 3 más".
  if (rows.size() > kNamedRows)
    out += "<li>y " + std::to_string(rows.size() - kNamedRows) + " más</li>\n";
  return out + "</ul>\n";
}

}  // namespace

std::string lostText(const LostField& lost) {
  return lost.field + " de " + plural(lost.rows, "fila", "filas");
}

std::string countsText(const TableChanges& t) {
  if (t.added.empty() && t.removed.empty() && t.changed.empty())
    return "sin cambios";
  std::string out;
  auto part = [&](size_t n, const char* one, const char* many) {
    if (n == 0)
      return;
    // Zero counts are skipped, so 0 added, 2 removed and 1 changed gives "2 quitadas, 1 cambiada".
    out += (out.empty() ? "" : ", ") + plural(n, one, many);
  };
  part(t.added.size(), "añadida", "añadidas");
  part(t.removed.size(), "quitada", "quitadas");
  part(t.changed.size(), "cambiada", "cambiadas");
  return out;
}

std::string changesSection(const Changes& changes) {
  std::string out = "<section id=\"cambios\">\n<h2>Cambios en las tablas de Tempaxin</h2>\n";
  for (const TableChanges& t : changes.tables) {
    out += "<h3>" + xml::escaped(t.table) + "</h3>\n<p>";
    // An earlier table that could not be read gets only the reason, with no counts or lists.
    if (!t.unreadable.empty()) {
      out += "No se ha podido leer la tabla anterior: " + xml::escaped(t.unreadable) + "</p>\n";
      continue;
    }
    out += t.existed ? plural(t.before, "fila", "filas") + " antes, " +
                           plural(t.after, "fila", "filas") + " ahora: " + countsText(t)
                     : "Tabla nueva: " + plural(t.after, "fila", "filas");
    out += "</p>\n";
    // A new table has no earlier rows to compare, so only its row count is shown.
    if (!t.existed)
      continue;
    out += rowList("Añadidas", t.added, named);
    out += rowList("Quitadas", t.removed, named);
    out += rowList("Cambiadas", t.changed, [](const ChangedRow& row) {
      std::string fields;
      for (const std::string& f : row.fields)
        fields += (fields.empty() ? "" : ", ") + f;
      return named(row.row) + ": " + fields;
    });
    if (!t.lost.empty()) {
      out += "<p class=\"lost\"><b>Valores que se pierden</b> (la exportación no los escribe";
      // A nonzero copy number says which copy keeps the lost values.
      if (changes.copy > 0)
        out += "; la copia " + std::to_string(changes.copy) + " los guarda";
      out += "):</p>\n<ul>\n";
      for (const LostField& lost : t.lost)
        out += "<li>" + xml::escaped(lostText(lost)) + "</li>\n";
      out += "</ul>\n";
    }
  }
  return out + "</section>\n";
}

}  // namespace tts::report
