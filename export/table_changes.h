// The comparison of the tables an export writes with the ones it replaces: a
// pure function of two sets of tables, each row given as its fields' texts.
//
// Rows are matched by their table's code (ASIGNOMT COD, PROFT, AULAT and
// GRUPOST ABREV, DIASHORAST DIHO; ASIGT by CASIG and CGRUP together, its
// subject in a group): the n-th row of a code in the old table is the n-th of
// that code in the new one, so a repeated code is matched in order. A matched
// row is changed when a field both layouts have and the export writes differs
// (texts compared exactly). A field the export leaves empty (PROFT DEPART and
// DNI, AULAT MAXALUM, ASIGT CPROF and NCONEX), or one the old table has beyond
// the export's layout, loses the values the old table held there. Nothing
// here throws but the allocator.
#pragma once

#include <string>
#include <vector>

#include "interchange/changes.h"

namespace tts::exporting {

// One table as read: its fields' names and its rows (deleted rows left out),
// each cell as the table service's text.
struct TableRows {
  std::string table;  // "PROFT"
  bool exists = false;
  std::string unreadable;  // why it could not be read; then no fields nor rows
  std::vector<std::string> fields;
  std::vector<std::vector<std::string>> rows;
};

// The changes from `before` (the working folder's tables) to `after` (the
// export's), table by table in the order of `after`; a table missing from
// `before` counts as one that did not exist. The export compares the tables'
// files (export/old_tables.h), which gives the same; this is the comparison
// of rows held whole that it is held to.
Changes compareTables(const std::vector<TableRows>& before, const std::vector<TableRows>& after);

// The tables whose rows the export would mostly remove: left empty while the
// old one had rows, or keeping (by code) fewer than half of them.
std::vector<const TableChanges*> shrinkingTables(const Changes& changes);

}  // namespace tts::exporting
