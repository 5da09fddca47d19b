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

// Hands each row of the table `name` of `folder` to `visit`, in order; says
// whether the folder holds the table. One that cannot be read leaves its
// reason in `unreadable` and no fields, and the rows `visit` took then stand
// for nothing.
bool walkTable(const std::string& folder, const std::string& name, std::vector<std::string>& fields,
               std::string& unreadable,
               const std::function<void(const std::vector<std::string>&)>& visit) {
  if (!holdsTable(folder, name))
    return false;
  // The comparison only informs: a table that cannot be read is told in it,
  // and the export goes on to replace it, as it always did (or stops at the
  // commit's own check of a table another program holds).
  try {
    dbase::Table table(folder, name, dbase::Access::Shared);
    table.open();
    for (const dbase::FieldInfo& field : table.fields())
      fields.push_back(field.name);
    // One row reused throughout: its texts keep their room from row to row.
    std::vector<std::string> row(fields.size());
    for (table.first(); !table.eof(); table.next()) {
      for (size_t i = 0; i < fields.size(); ++i)
        row[i].assign(table.asView(static_cast<int>(i)));
      visit(row);
    }
  } catch (const Error& e) {
    fields.clear();
    unreadable = e.what();
  }
  return true;
}

}  // namespace

PackedTable readPackedTable(const std::string& folder, const std::string& name) {
  PackedTable packed;
  packed.table = name;
  packed.exists = walkTable(folder, name, packed.fields, packed.unreadable,
                            [&](const std::vector<std::string>& row) { packed.rows.add(row); });
  if (!packed.unreadable.empty())
    packed.rows = PackedRows();
  return packed;
}

TableChanges compareWithTable(const PackedTable& before, const std::string& folder,
                              const std::string& name) {
  std::vector<std::string> fields;
  std::string unreadable;
  TableChanges changes = compareTable(before, name, fields, [&](const auto& visit) {
    walkTable(folder, name, fields, unreadable, visit);
  });
  if (unreadable.empty())
    return changes;
  // As a table without fields or rows.
  fields.clear();
  return compareTable(before, name, fields, [](const auto&) {});
}

}  // namespace tts::exporting
