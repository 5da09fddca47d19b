// ExportarMaterias: the subjects table ASIGNOMT.
#include <string>
#include <unordered_map>
#include <vector>

#include "dbase/table.h"
#include "export/builders.h"
#include "export/noted_row.h"
#include "export/tables.h"
#include "interchange/records.h"
#include "system/files.h"
#include "system/text.h"

namespace tts::exporting {

size_t exportarMaterias(const Lists& lists, const std::string& folder, Notices& notices) {
  createExportTable(folder, asignomt::kTable, asignomt::kFields);
  dbase::Table table(folder, tableFile(asignomt::kTable), dbase::Access::Shared);
  table.open();
  // The full trimmed codes written so far (not cut to the field's ten
  // characters), by their case-free key, each with the number of the record
  // that wrote it: one look-up per record tells whether its code repeats an
  // earlier record's, and whose.
  struct Written {
    size_t record;
    std::string code;
  };
  std::unordered_map<std::string, Written> codes;
  size_t rows = 0;
  lists.forEachRecord("MATERIAS", [&](const Record& record) {
    if (record.count() < 2) {
      noteRecordSkipped(notices, record, asignomt::kTable);
      return;
    }
    const std::string materia = record.value(0);
    const std::string code = record.value(1);
    const std::string longCode = record.value(2);
    const std::string name = record.value(3);
    const auto [earlier, isNew] =
        codes.try_emplace(caseFreeKey(code), Written{record.number(), code});
    if (!isNew) {
      // The code of an earlier record, in this or another letter case.
      noteCodeRepeated(notices, record, code, earlier->second.record, earlier->second.code);
      return;
    }
    table.append();
    NotedRow row(table, asignomt::kTable, record, notices);
    row.text(asignomt::COD, code, 1);
    row.text(asignomt::CODLARGO, longCode, 2);
    row.text(asignomt::NOMBRE, name, 3);
    row.text(asignomt::MATERIA, materia, 0);
    table.setBoolean(asignomt::ESTAREA.index, !materia.empty() && materia.front() == 'G');
    table.post();
    ++rows;
  });
  table.close();
  return rows;
}

}  // namespace tts::exporting
