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

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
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
// `before` counts as one that did not exist.
Changes compareTables(const std::vector<TableRows>& before, const std::vector<TableRows>& after);

// Rows held compactly: packed one after another into blocks that are never
// moved or grown, at a few bytes a cell beyond its text.
class PackedRows {
 public:
  size_t size() const { return starts_.size(); }
  // Adds a copy of the row after the others.
  void add(const std::vector<std::string>& row);
  // The cells of row `i` (below size()), valid until the next call.
  const std::vector<std::string_view>& row(size_t i) const;

 private:
  std::vector<std::string> blocks_;
  std::vector<uint64_t> starts_;  // of each row: its block, above 32 bits, and offset
  mutable std::vector<std::string_view> cells_;
};

// A table as TableRows holds it, its rows packed: the old table of a
// comparison, held while the new one is read row by row.
struct PackedTable {
  std::string table;
  bool exists = false;
  std::string unreadable;
  std::vector<std::string> fields;
  PackedRows rows;
};

// Hands a table's rows to `visit`, one at a time, in order.
using RowWalk = std::function<void(const std::function<void(const std::vector<std::string>&)>&)>;

// The changes of one table from `before` to the new table `table`, whose
// fields are `fields` and whose rows `walk` gives: what compareTables gives
// for the same rows held whole. `fields` is read at the walk's first row and
// after its end, so the walk may fill it as it opens the table.
TableChanges compareTable(const PackedTable& before, const std::string& table,
                          const std::vector<std::string>& fields, const RowWalk& walk);

// The tables whose rows the export would mostly remove: left empty while the
// old one had rows, or keeping (by code) fewer than half of them.
std::vector<const TableChanges*> shrinkingTables(const Changes& changes);

}  // namespace tts::exporting
