#include "export/old_tables.h"

#include "dbase/table.h"
#include "export/tables.h"
#include "system/error.h"
#include "system/files.h"
#include "system/text.h"

namespace tts::exporting {

namespace {

bool holdsTable(const std::string& folder, const std::string& name) {
  for (const std::string& entry : files::list(folder)) {
    if (equalIgnoringCase(entry, name + ".DBF"))
      return true;
  }
  return false;
}

TableRows readTable(const std::string& folder, const std::string& name) {
  TableRows rows;
  rows.table = name;
  if (!holdsTable(folder, name))
    return rows;
  rows.exists = true;
  // The comparison only informs: a table that cannot be read is told in it,
  // and the export goes on to replace it, as it always did (or stops at the
  // commit's own check of a table another program holds).
  try {
    dbase::Table table(folder, name, dbase::Access::Shared);
    table.open();
    for (const dbase::FieldInfo& field : table.fields())
      rows.fields.push_back(field.name);
    for (table.first(); !table.eof(); table.next()) {
      std::vector<std::string> row;
      row.reserve(rows.fields.size());
      for (size_t i = 0; i < rows.fields.size(); ++i)
        row.push_back(table.asString(static_cast<int>(i)));
      rows.rows.push_back(std::move(row));
    }
  } catch (const Error& e) {
    rows.fields.clear();
    rows.rows.clear();
    rows.unreadable = e.what();
  }
  return rows;
}

}  // namespace

std::vector<TableRows> readTablesOf(const std::string& folder,
                                    const std::vector<std::string>& names) {
  std::vector<TableRows> tables;
  for (const std::string& name : names)
    tables.push_back(readTable(folder, name));
  return tables;
}

}  // namespace tts::exporting
