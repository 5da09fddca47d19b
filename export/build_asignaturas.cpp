// ExportarAsignaturas: the teaching-assignments table ASIGT, with hours, the
// SESIONES text and task codes looked up in this run's ASIGNOMT.
#include <array>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "dbase/table.h"
#include "export/builders.h"
#include "export/noted_row.h"
#include "export/sessions.h"
#include "export/tables.h"
#include "interchange/records.h"
#include "system/files.h"
#include "system/text.h"

namespace tts::exporting {

namespace {

const char* const kNoLevel = "NIV";
// The task code of every subject that is not a task ("G..." subjects are).
const char* const kLectureTask = "LE";

bool isTask(std::string_view materia) {
  return !materia.empty() && materia.front() == 'G';
}

// ASIGNOMT read as the main window's subjects component reads it: exclusive,
// no index, rows in the order ExportarMaterias posted them. Opened at the first
// lookup only, closed with the builder. The table cannot change while it is
// held, so one pass at the first lookup gives every later answer.
class SubjectsReader {
 public:
  explicit SubjectsReader(std::string folder) : folder_(std::move(folder)) {}

  // The COD of the first row whose MATERIA equals `materia` exactly, or
  // `materia` itself when no row does.
  std::string taskCode(std::string_view materia) {
    if (!table_) {
      table_.emplace(folder_, asignomt::kTable, dbase::Access::Exclusive);
      table_->openWritten();  // this run's own, written by ExportarMaterias
      const int materiaField = table_->fieldIndex(asignomt::MATERIA.name);
      const int codField = table_->fieldIndex(asignomt::COD.name);
      // emplace keeps the first row of each MATERIA: the first match wins.
      for (table_->first(); !table_->eof(); table_->next())
        firstCode_.emplace(table_->asString(materiaField), table_->asString(codField));
    }
    auto found = firstCode_.find(std::string(materia));
    return found == firstCode_.end() ? std::string(materia) : found->second;
  }

 private:
  std::string folder_;
  std::optional<dbase::Table> table_;
  std::unordered_map<std::string, std::string> firstCode_;
};

}  // namespace

size_t exportarAsignaturas(const Lists& lists, const std::string& folder, Notices& notices,
                           CodeCheck* codes) {
  createExportTable(folder, asigt::kTable, asigt::kFields);
  dbase::Table table(folder, tableFile(asigt::kTable), dbase::Access::Shared);
  table.open();
  SubjectsReader subjects(folder);
  size_t rows = 0;
  // Each value as a view of the record's text, or of its buffer when it is
  // converted.
  std::array<std::string, 9> buffers;
  std::array<std::string_view, 9> values;
  lists.forEachRecord("ASIGNATURAS", [&](const Record& record) {
    if (record.count() < 2) {
      noteRecordSkipped(notices, record, asigt::kTable);
      return;
    }
    for (size_t position = 0; position <= 8; ++position)
      values[position] = record.valueView(position, buffers[position]);
    if (codes)
      codes->assignment(record, values[0], values[1], values[2]);
    const std::string_view minutes = values[7];
    const std::string_view materia = values[8];

    table.append();
    NotedRow row(table, asigt::kTable, record, notices);
    row.text(asigt::CASIG, values[0], 0);
    row.text(asigt::CGRUP, values[1], 1);
    row.text(asigt::CAULA, values[2], 2);
    row.text(asigt::TURNO, values[3], 3);
    row.text(asigt::NIVEL, values[4].empty() ? std::string_view(kNoLevel) : values[4], 4);
    row.text(asigt::CURSO, values[5], 5);
    row.text(asigt::GRUPO, values[6], 6);
    // Never less than one hour: an empty, zero or negative time counts as one.
    double hours = minutes.empty() ? 0.0 : integerIn(record, minutes, "minutos") / 60.0;
    if (!(hours >= 1.0))
      hours = 1.0;
    // The row reads back the hours exactly as set, not its text's digits:
    // SESIONES is built from them.
    table.setFloat(asigt::HORAS.index, hours);
    table.setString(asigt::SESIONES.index, sessionsText(hours));
    row.text(asigt::MATERIA, materia, 8);
    row.text(asigt::CTAREA, isTask(materia) ? subjects.taskCode(materia) : kLectureTask);
    table.post();
    ++rows;
  });
  table.close();
  return rows;
}

}  // namespace tts::exporting
