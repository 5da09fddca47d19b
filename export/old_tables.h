// The six tables of a folder read whole for the comparison of an export
// (export/table_changes.h): the working folder's, which the export replaces,
// and the staged ones it writes.
//
// A table that is not there counts as missing. One that cannot be read (held
// by another program, damaged) is given with the reason and no rows: the
// comparison only informs, and the export replaces such a table as it always
// did, or stops at the commit's own check of a table in use.
#pragma once

#include <string>
#include <vector>

#include "export/table_changes.h"

namespace tts::exporting {

// The tables `names` of `folder`, in that order. Throws nothing but the
// allocator.
std::vector<TableRows> readTablesOf(const std::string& folder,
                                    const std::vector<std::string>& names);

}  // namespace tts::exporting
