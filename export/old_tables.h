// The six tables of a folder read for the comparison of an export
// (export/table_changes.h): the working folder's, which the export replaces,
// held packed; and the staged ones it writes, read row by row against them.
//
// A table that is not there counts as missing. One that cannot be read (held
// by another program, damaged) is given with the reason and no rows: the
// comparison only informs, and the export replaces such a table as it always
// did, or stops at the commit's own check of a table in use.
#pragma once

#include <string>

#include "export/table_changes.h"

namespace tts::exporting {

// The table `name` of `folder`, its rows packed. Throws nothing but the
// allocator.
PackedTable readPackedTable(const std::string& folder, const std::string& name);

// The changes from `before` to the table `name` of `folder`, read a row at a
// time: what compareTables gives for that table read whole (one missing or
// unreadable as no fields and no rows). Throws nothing but the allocator.
TableChanges compareWithTable(const PackedTable& before, const std::string& folder,
                              const std::string& name);

}  // namespace tts::exporting
