// Writing a row of an export table while noting what the table cannot take
// as the document gives it: a value longer than its field (the table service
// cuts it) and characters outside the code page (written as "?"). The values
// written are exactly those that Table::setString() writes; the notices name
// the record as the school knows it (nameRecord), the document's list and
// record, the table's field, the value as the document held it and the value
// written.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "dbase/table.h"
#include "export/tables.h"
#include "interchange/notices.h"
#include "interchange/records.h"

namespace tts::exporting {

class NotedRow {
 public:
  // `tableName` as the user knows it ("ASIGNOMT"); all must outlive the row.
  NotedRow(dbase::Table& table, const char* tableName, const Record& record, Notices& notices);

  // table.setString(field.index, value), `field` one of the table's layout
  // (export/tables.h). When `position` gives the
  // place of the value in the record, characters the code page lacks there
  // are noted; a value longer than the field is noted as cut. Throws as
  // setString() does.
  void text(const Field& field, std::string_view value,
            std::optional<size_t> position = std::nullopt);

 private:
  void note(std::string_view field, size_t width, std::string_view value,
            std::optional<size_t> position);
  Notice noticeOf(NoticeKind kind, std::string_view field, std::string_view value) const;

  dbase::Table& table_;
  const char* tableName_;
  const Record& record_;
  Notices& notices_;
};

// Sets the notice's `about` and `aboutCode` to the record as the school knows
// it, by its list: "Profesor <name>" and its abbreviation, "Materia <name>"
// and its code, "Aula", "Grupo", "Asignatura <subject> del grupo <group>",
// "Tramo <name>". A value the record lacks is left out. Never throws but the
// allocator.
void nameRecord(Notice& notice, const Record& record);

// A record of fewer than two values, passed over by every builder.
void noteRecordSkipped(Notices& notices, const Record& record, const std::string& tableName);

// A subject code equal, but for letter case, to the code `earlier` that the
// record `firstRecord` wrote: the record is merged into that one.
void noteCodeRepeated(Notices& notices, const Record& record, const std::string& code,
                      size_t firstRecord, const std::string& earlier);

}  // namespace tts::exporting
