// ExportarProfesores, ExportarAulas and ExportarGrupos: the teachers, rooms and
// groups tables, one row per record, no de-duplication.
#include <vector>

#include "dbase/table.h"
#include "export/builders.h"
#include "export/noted_row.h"
#include "export/tables.h"
#include "interchange/records.h"
#include "system/files.h"

namespace tts::exporting {

namespace {

// A level given as empty still needs a code in the generator.
const char* const kNoLevel = "NIV";

}  // namespace

// Appends one row per PROFESORES record, in list order, and returns the count of rows posted,
// which leaves out the records skipped below.
size_t exportarProfesores(const Lists& lists, const std::string& folder, Notices& notices) {
  createExportTable(folder, proft::kTable, proft::kFields);
  dbase::Table table(folder, tableFile(proft::kTable), dbase::Access::Shared);
  table.open();
  size_t rows = 0;
  lists.forEachRecord("PROFESORES", [&](const Record& record) {
    // A record with fewer than two values leaves a notice and no row.
    if (record.count() < 2) {
      noteRecordSkipped(notices, record, proft::kTable);
      return;
    }
    const std::string employee = record.value(0);
    const std::string post = record.value(1);
    // The record holds the name at position 2 and the abbreviation at 3, the reverse of the order
    // the fields are written in.
    const std::string abbreviation = record.value(3);
    const std::string name = record.value(2);
    table.append();
    NotedRow row(table, proft::kTable, record, notices);
    // The last argument is the record position the value came from, matching the value() call that
    // read it.
    row.text(proft::ABREV, abbreviation, 3);
    row.text(proft::NOMBRE, name, 2);
    row.text(proft::X_EMPLEADO, employee, 0);
    row.text(proft::F_TOMAPOS, post, 1);
    table.post();
    ++rows;
  });
  table.close();
  return rows;
}

size_t exportarAulas(const Lists& lists, const std::string& folder, Notices& notices) {
  createExportTable(folder, aulat::kTable, aulat::kFields);
  dbase::Table table(folder, tableFile(aulat::kTable), dbase::Access::Shared);
  table.open();
  size_t rows = 0;
  lists.forEachRecord("AULAS", [&](const Record& record) {
    if (record.count() < 2) {
      noteRecordSkipped(notices, record, aulat::kTable);
      return;
    }
    const std::string centre = record.value(0);
    std::string abbreviation = record.value(1);
    size_t abbreviationPosition = 1;
    // An empty abbreviation takes the centre code, and its position moves to 0 so the written
    // value is traced to where it came from: a record "3005", "" gives ABREV "3005" from position
    // 0.
    if (abbreviation.empty()) {
      abbreviation = centre;
      abbreviationPosition = 0;
    }
    const std::string name = record.value(2);
    const std::string building = record.value(3);
    table.append();
    NotedRow row(table, aulat::kTable, record, notices);
    row.text(aulat::ABREV, abbreviation, abbreviationPosition);
    row.text(aulat::NOMBRE, name, 2);
    row.text(aulat::EDIFICIO, building, 3);
    row.text(aulat::DEPCENTRO, centre, 0);
    table.post();
    ++rows;
  });
  table.close();
  return rows;
}

size_t exportarGrupos(const Lists& lists, const std::string& folder, Notices& notices) {
  createExportTable(folder, grupost::kTable, grupost::kFields);
  dbase::Table table(folder, tableFile(grupost::kTable), dbase::Access::Shared);
  table.open();
  size_t rows = 0;
  lists.forEachRecord("GRUPOS", [&](const Record& record) {
    if (record.count() < 2) {
      noteRecordSkipped(notices, record, grupost::kTable);
      return;
    }
    const std::string unit = record.value(0);
    const std::string abbreviation = record.value(1);
    const std::string shift = record.value(2);
    std::string level = record.value(3);
    const std::string course = record.value(4);
    const std::string group = record.value(5);
    // An empty level becomes kNoLevel both in NIVEL and in the DESCRIP text built from it.
    if (level.empty())
      level = kNoLevel;
    table.append();
    NotedRow row(table, grupost::kTable, record, notices);
    row.text(grupost::ABREV, abbreviation, 1);
    row.text(grupost::TURNO, shift, 2);
    row.text(grupost::NIVEL, level, 3);
    row.text(grupost::CURSO, course, 4);
    row.text(grupost::GRUPO, group, 5);
    row.text(grupost::UNIDAD, unit, 0);
    // The whole values, not as cut to their fields; an empty part keeps its
    // blanks on both sides.
    row.text(grupost::DESCRIP, shift + " " + level + " " + course + " " + group);
    // MARCO is set to "0" for every row, directly on the table rather than through the noted row.
    table.setString(grupost::MARCO.index, "0");
    table.post();
    ++rows;
  });
  table.close();
  return rows;
}

}  // namespace tts::exporting
