// What an export changes in the timetable generator's tables: per table, the
// rows it adds, removes and changes (by code and name), and the values of the
// replaced tables that the export does not write and so loses. A plain
// record, filled by the export (export/table_changes.h) and shown by the
// report and the command-line tool. All texts are the system's ANSI text.
// Nothing here throws but the allocator.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace tts {

// A row named as the user knows it: its code and its name.
struct RowName {
  std::string code;
  std::string name;
};

// A row kept under its code whose written fields changed.
struct ChangedRow {
  RowName row;
  std::vector<std::string> fields;  // in the table's order
};

// Values of the replaced table that the new one does not hold: a field the
// export leaves empty, or one the old table had beyond the export's layout.
struct LostField {
  std::string field;
  size_t rows = 0;  // rows of the replaced table that held a value there
};

struct TableChanges {
  std::string table;       // "PROFT"
  bool existed = false;    // whether the working folder held the table
  std::string unreadable;  // why the replaced table could not be read, if so
  size_t before = 0;       // rows of the replaced table
  size_t after = 0;        // rows of the new one
  size_t kept = 0;         // rows of the replaced table whose code the new one has
  std::vector<RowName> added;
  std::vector<RowName> removed;
  std::vector<ChangedRow> changed;
  std::vector<LostField> lost;
};

struct Changes {
  std::vector<TableChanges> tables;  // in the order of the builders
  // The copy that keeps the replaced tables (workfolder/copies.h), 0 when
  // none is known (a dry run, or nothing was replaced).
  int copy = 0;
};

}  // namespace tts
