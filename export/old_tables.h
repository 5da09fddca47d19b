// The comparison of an export's table with the one it replaces, read from
// their files: the working folder's table and the staged one the export
// wrote. What compareTables (export/table_changes.h) gives for the same two
// tables read whole, without holding either: the replaced table's codes are
// kept (export/old_codes.h), and a matched row is read again from its file.
// Rows of the same layout that store the same bytes are equal without being
// read field by field; those that stand where they stood, up to the first
// that differs, are matched in step without reading their codes.
//
// A table that is not there counts as missing. One that cannot be read (held
// by another program, damaged) is given with the reason and no rows: the
// comparison only informs, and the export replaces such a table as it always
// did, or stops at the commit's own check of a table in use. A staged table
// that cannot be read counts as one without fields or rows.
#pragma once

#include <string>

#include "interchange/changes.h"

namespace tts::exporting {

// The changes from the table `name` of `oldFolder` to the table `name` of
// `newFolder`. Throws nothing but the allocator.
TableChanges compareTableFiles(const std::string& oldFolder, const std::string& newFolder,
                               const std::string& name);

}  // namespace tts::exporting
