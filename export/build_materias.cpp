// ExportarMaterias: the subjects table ASIGNOMT.
#include <algorithm>
#include <vector>

#include "export/builders.h"
#include "export/noted_row.h"
#include "interchange/records.h"
#include "platform/dbase/table.h"
#include "platform/files.h"
#include "platform/text.h"

namespace tts::exporting {

using dbase::FieldType;

size_t exportarMaterias(const xml::Document& doc, const std::string& folder, Notices& notices) {
  dbase::createTable(files::join(folder, "ASIGNOMT.DBF"), {{"COD", FieldType::String, 10},
                                                           {"CODLARGO", FieldType::String, 10},
                                                           {"NOMBRE", FieldType::String, 80},
                                                           {"MATERIA", FieldType::String, 12},
                                                           {"ESTAREA", FieldType::Boolean, 0}});
  const std::vector<Record> records = recordsOf(doc, "MATERIAS");
  dbase::Table table(folder, "ASIGNOMT.DBF", dbase::Access::Shared);
  table.open();
  // The full trimmed codes written so far (not cut to the field's ten
  // characters), in writing order.
  std::vector<std::string> codes;
  std::vector<size_t> codeRecords;  // the record that wrote each code
  size_t rows = 0;
  for (const Record& record : records) {
    if (record.count() < 2) {
      noteRecordSkipped(notices, record, "ASIGNOMT");
      continue;
    }
    const std::string materia = record.value(0);
    const std::string code = record.value(1);
    const std::string longCode = record.value(2);
    const std::string name = record.value(3);
    auto same = [&code](const std::string& held) { return equalIgnoringCase(held, code); };
    auto earlier = std::find_if(codes.begin(), codes.end(), same);
    if (earlier != codes.end()) {
      const size_t first = codeRecords[static_cast<size_t>(earlier - codes.begin())];
      noteCodeRepeated(notices, record, code, first, *earlier);
      continue;
    }
    codes.push_back(code);
    codeRecords.push_back(record.number());
    table.append();
    NotedRow row(table, "ASIGNOMT", record, notices);
    row.text("COD", code, 1);
    row.text("CODLARGO", longCode, 2);
    row.text("NOMBRE", name, 3);
    row.text("MATERIA", materia, 0);
    table.setBoolean("ESTAREA", !materia.empty() && materia.front() == 'G');
    table.post();
    ++rows;
  }
  table.close();
  return rows;
}

}  // namespace tts::exporting
