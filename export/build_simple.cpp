// ExportarProfesores, ExportarAulas and ExportarGrupos: the teachers, rooms and
// groups tables, one row per record, no de-duplication.
#include <vector>

#include "dbase/table.h"
#include "export/builders.h"
#include "export/noted_row.h"
#include "interchange/records.h"
#include "system/files.h"

namespace tts::exporting {

using dbase::FieldType;

namespace {

// A level given as empty still needs a code in the generator.
const char* const kNoLevel = "NIV";

}  // namespace

size_t exportarProfesores(const Lists& lists, const std::string& folder, Notices& notices) {
  dbase::createTable(files::join(folder, "PROFT.DBF"), {{"ABREV", FieldType::String, 10},
                                                        {"NOMBRE", FieldType::String, 80},
                                                        {"DEPART", FieldType::String, 40},
                                                        {"DNI", FieldType::Integer, 0},
                                                        {"X_EMPLEADO", FieldType::String, 12},
                                                        {"F_TOMAPOS", FieldType::String, 10}});
  const std::vector<Record> records = lists.recordsOf("PROFESORES");
  dbase::Table table(folder, "PROFT.DBF", dbase::Access::Shared);
  table.open();
  // The fields, located once.
  const int abrevField = table.fieldIndex("ABREV");
  const int nombreField = table.fieldIndex("NOMBRE");
  const int xEmpleadoField = table.fieldIndex("X_EMPLEADO");
  const int fTomaposField = table.fieldIndex("F_TOMAPOS");
  size_t rows = 0;
  for (const Record& record : records) {
    if (record.count() < 2) {
      noteRecordSkipped(notices, record, "PROFT");
      continue;
    }
    const std::string employee = record.value(0);
    const std::string post = record.value(1);
    const std::string abbreviation = record.value(3);
    const std::string name = record.value(2);
    table.append();
    NotedRow row(table, "PROFT", record, notices);
    row.text(abrevField, abbreviation, 3);
    row.text(nombreField, name, 2);
    row.text(xEmpleadoField, employee, 0);
    row.text(fTomaposField, post, 1);
    table.post();
    ++rows;
  }
  table.close();
  return rows;
}

size_t exportarAulas(const Lists& lists, const std::string& folder, Notices& notices) {
  dbase::createTable(files::join(folder, "AULAT.DBF"), {{"ABREV", FieldType::String, 10},
                                                        {"NOMBRE", FieldType::String, 80},
                                                        {"EDIFICIO", FieldType::String, 1},
                                                        {"MAXALUM", FieldType::Integer, 0},
                                                        {"DEPCENTRO", FieldType::String, 10}});
  const std::vector<Record> records = lists.recordsOf("AULAS");
  dbase::Table table(folder, "AULAT.DBF", dbase::Access::Shared);
  table.open();
  // The fields, located once.
  const int abrevField = table.fieldIndex("ABREV");
  const int nombreField = table.fieldIndex("NOMBRE");
  const int edificioField = table.fieldIndex("EDIFICIO");
  const int depcentroField = table.fieldIndex("DEPCENTRO");
  size_t rows = 0;
  for (const Record& record : records) {
    if (record.count() < 2) {
      noteRecordSkipped(notices, record, "AULAT");
      continue;
    }
    const std::string centre = record.value(0);
    std::string abbreviation = record.value(1);
    size_t abbreviationPosition = 1;
    if (abbreviation.empty()) {
      abbreviation = centre;
      abbreviationPosition = 0;
    }
    const std::string name = record.value(2);
    const std::string building = record.value(3);
    table.append();
    NotedRow row(table, "AULAT", record, notices);
    row.text(abrevField, abbreviation, abbreviationPosition);
    row.text(nombreField, name, 2);
    row.text(edificioField, building, 3);
    row.text(depcentroField, centre, 0);
    table.post();
    ++rows;
  }
  table.close();
  return rows;
}

size_t exportarGrupos(const Lists& lists, const std::string& folder, Notices& notices) {
  dbase::createTable(files::join(folder, "GRUPOST.DBF"), {{"ABREV", FieldType::String, 10},
                                                          {"TURNO", FieldType::String, 1},
                                                          {"NIVEL", FieldType::String, 5},
                                                          {"CURSO", FieldType::String, 3},
                                                          {"GRUPO", FieldType::String, 2},
                                                          {"UNIDAD", FieldType::String, 12},
                                                          {"DESCRIP", FieldType::String, 80},
                                                          {"MARCO", FieldType::String, 1}});
  const std::vector<Record> records = lists.recordsOf("GRUPOS");
  dbase::Table table(folder, "GRUPOST.DBF", dbase::Access::Shared);
  table.open();
  // The fields, located once.
  const int abrevField = table.fieldIndex("ABREV");
  const int turnoField = table.fieldIndex("TURNO");
  const int nivelField = table.fieldIndex("NIVEL");
  const int cursoField = table.fieldIndex("CURSO");
  const int grupoField = table.fieldIndex("GRUPO");
  const int unidadField = table.fieldIndex("UNIDAD");
  const int descripField = table.fieldIndex("DESCRIP");
  const int marcoField = table.fieldIndex("MARCO");
  size_t rows = 0;
  for (const Record& record : records) {
    if (record.count() < 2) {
      noteRecordSkipped(notices, record, "GRUPOST");
      continue;
    }
    const std::string unit = record.value(0);
    const std::string abbreviation = record.value(1);
    const std::string shift = record.value(2);
    std::string level = record.value(3);
    const std::string course = record.value(4);
    const std::string group = record.value(5);
    if (level.empty())
      level = kNoLevel;
    table.append();
    NotedRow row(table, "GRUPOST", record, notices);
    row.text(abrevField, abbreviation, 1);
    row.text(turnoField, shift, 2);
    row.text(nivelField, level, 3);
    row.text(cursoField, course, 4);
    row.text(grupoField, group, 5);
    row.text(unidadField, unit, 0);
    // The whole values, not as cut to their fields; an empty part keeps its
    // blanks on both sides.
    row.text(descripField, shift + " " + level + " " + course + " " + group);
    table.setString(marcoField, "0");
    table.post();
    ++rows;
  }
  table.close();
  return rows;
}

}  // namespace tts::exporting
