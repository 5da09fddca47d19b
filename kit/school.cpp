/*
 * Builds a test school's two sides: the interchange document, rendered as ANSI markup and
 * converted to UTF-8, and the generator's tables, written as dBase files through the table
 * service. layoutOf supplies each table's fields, and writeTable creates the file and appends one
 * record per row. writeTables maps each struct's members onto those layouts by field position, and
 * SOLUC goes through its own writer.
 */
#include "kit/school.h"

#include <cstdint>
#include <map>

#include "dbase/table.h"
#include "system/files.h"
#include "system/text.h"

namespace tts::kit {

using dbase::FieldDef;
using dbase::FieldType;

namespace {

FieldDef str(const char* name, int size) {
  return FieldDef{name, FieldType::String, size};
}
FieldDef integer(const char* name) {
  return FieldDef{name, FieldType::Integer, 0};
}

}  // namespace

// Built once on the first call; an unknown table name makes at() throw std::out_of_range.
std::vector<FieldDef> layoutOf(const std::string& table) {
  static const std::map<std::string, std::vector<FieldDef>> layouts = {
      {"SOLUC", solucFields()},
      {"PROFT",
       {str("ABREV", 10), str("NOMBRE", 80), str("DEPART", 40), integer("DNI"),
        str("X_EMPLEADO", 12), str("F_TOMAPOS", 10)}},
      {"ASIGNOMT",
       {str("COD", 10), str("CODLARGO", 10), str("NOMBRE", 80), str("MATERIA", 12),
        FieldDef{"ESTAREA", FieldType::Boolean, 0}}},
      {"DIASHORAST",
       {str("DIHO", 10), str("CODDIHO", 10), str("DIA", 20), str("TEXTODIA", 20), str("HORA", 8),
        str("TEXTOHOR", 15), str("HORADESDE", 8), str("HORAHASTA", 8), str("MINUTOS", 8),
        str("MARCO", 1), str("MARCOXML", 10)}},
      {"AULAT",
       {str("ABREV", 10), str("NOMBRE", 80), str("EDIFICIO", 1), integer("MAXALUM"),
        str("DEPCENTRO", 10)}},
      {"GRUPOST",
       {str("ABREV", 10), str("TURNO", 1), str("NIVEL", 5), str("CURSO", 3), str("GRUPO", 2),
        str("UNIDAD", 12), str("DESCRIP", 80), str("MARCO", 1)}},
      {"ASIGT",
       {str("CASIG", 10), str("CPROF", 10), str("CGRUP", 10), str("CAULA", 10), str("TURNO", 1),
        str("NIVEL", 5), str("CURSO", 3), str("GRUPO", 2), FieldDef{"HORAS", FieldType::Float, 0},
        str("SESIONES", 20), str("NCONEX", 4), str("MATERIA", 12), str("CTAREA", 10)}},
  };
  return layouts.at(table);
}

std::string tableFile(const std::string& folder, const std::string& name) {
  return files::join(folder, name + ".DBF");
}

void writeTable(const std::string& folder, const std::string& name,
                const std::vector<FieldDef>& fields,
                const std::vector<std::vector<std::string>>& rows) {
  // The file is created first, which replaces any earlier one, and is then opened shared to append
  // the rows.
  dbase::createTable(tableFile(folder, name), fields);
  dbase::Table table(folder, name, dbase::Access::Shared);
  table.open();
  for (const auto& row : rows) {
    table.append();
    // A row shorter than the fields leaves the rest unset; items past the last field are ignored.
    for (size_t i = 0; i < fields.size() && i < row.size(); ++i) {
      if (row[i].empty())
        continue;
      // Only integer fields are converted; every other type, Float and Boolean included, gets the
      // text as given.
      if (fields[i].type == FieldType::Integer) {
        table.setInteger(fields[i].name, toInteger(row[i]));
      } else {
        table.setString(fields[i].name, row[i]);
      }
    }
    table.post();
  }
  table.close();
}

std::string School::document(Layout layout) const {
  Document doc;
  doc.comment = comment;
  doc.entradas = entradas;
  if (!centre.empty()) {
    // The school's name, its one record on one line.
    const Layout oneLine{layout.step, false};
    doc.lists =
        listText("CENTRO", {recordText(Record{{"D_CENTRO", centre}}, oneLine, 3)}, layout, 2);
  }
  for (const List& list : lists)
    appendList(doc.lists, list, layout, 2);
  // The markup is ASCII: the whole converts as its texts would one by one.
  return utf8FromAnsi(documentText(doc, layout));
}

void School::writeDocument(const std::string& path) const {
  const std::string bytes = document();
  files::writeAll(path, std::vector<uint8_t>(bytes.begin(), bytes.end()));
}

void School::writeTables(const std::string& folder) const {
  // Rows in each table's field order; fields the import does not read stay
  // empty, as they are in the export's tables.
  std::vector<std::vector<std::string>> rows;
  // PROFT positions: ABREV 0, NOMBRE 1, DEPART 2, DNI 3, X_EMPLEADO 4, F_TOMAPOS 5; DNI stays
  // empty, so no integer conversion runs.
  for (const auto& t : proft)
    rows.push_back({t.abrev, "", "", "", t.xEmpleado, t.fTomapos});
  writeTable(folder, "PROFT", layoutOf("PROFT"), rows);
  // SOLUC has its own writer, and its layout comes from solucFields.
  writeSoluc(folder, soluc);
  rows.clear();
  for (const auto& s : asignomt)
    rows.push_back({s.cod, "", "", s.materia});
  writeTable(folder, "ASIGNOMT", layoutOf("ASIGNOMT"), rows);
  rows.clear();
  for (const auto& s : diashorast)
    rows.push_back({s.diho, s.coddiho, s.dia});
  writeTable(folder, "DIASHORAST", layoutOf("DIASHORAST"), rows);
  rows.clear();
  for (const auto& r : aulat)
    rows.push_back({r.abrev, "", "", "", r.depcentro});
  writeTable(folder, "AULAT", layoutOf("AULAT"), rows);
  rows.clear();
  for (const auto& g : grupost)
    rows.push_back({g.abrev, "", "", "", "", g.unidad});
  writeTable(folder, "GRUPOST", layoutOf("GRUPOST"), rows);
  rows.clear();
  // Index 2 is CGRUP, 5 NIVEL, 6 CURSO and 11 MATERIA; HORAS at 8 stays empty and so is never
  // converted.
  for (const auto& a : asigt)
    rows.push_back({a.casig, "", a.cgrup, "", "", a.nivel, a.curso, "", "", "", "", a.materia});
  writeTable(folder, "ASIGT", layoutOf("ASIGT"), rows);
}

}  // namespace tts::kit
