#include "export/code_check.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "export/noted_row.h"
#include "export/tables.h"
#include "system/text.h"
#include "system/text_table.h"

namespace tts::exporting {

namespace {

// A level given as empty is written as this (GRUPOST, ASIGT).
const char* const kNoLevel = "NIV";

// The value as the table keeps it: cut to the field's size, without the
// blanks the cut may leave at its end.
std::string_view writtenView(std::string_view value, const Field& field) {
  std::string_view cut = value.substr(0, static_cast<size_t>(field.size));
  while (!cut.empty() && cut.back() == ' ')
    cut.remove_suffix(1);
  return cut;
}

std::string q(const std::string& text) {
  return quoted(text, '"');
}

// One row written to a table with a code: where it came from and how the
// user knows it.
struct CodedRow {
  size_t record = 0;
  std::string given;    // the code as the document gives it
  std::string written;  // as the table keeps it
  std::string name;
};

// The rows of one table, checked for empty and repeated codes as they come.
class CodeTable {
 public:
  CodeTable(const char* table, const Field& field, Notices& notices)
      : table_(table), field_(field), notices_(notices) {}

  void add(const Record& record, const std::string& code, const std::string& name) {
    CodedRow row{record.number(), code, std::string(writtenView(code, field_)), name};
    written_.insert(row.written);
    if (row.written.empty()) {
      Notice notice = noticeOf(NoticeKind::CodigoVacio, record, code);
      notice.text = (name.empty() ? std::string("La fila") : "La fila de " + q(name)) +
                    " se escribe en la tabla " + table_ + " con el campo " + field_.name +
                    " vacío: nada puede nombrarla";
      notices_.add(std::move(notice));
      return;
    }
    const auto [first, isNew] = firstByKey_.insert(caseFreeKey(row.written));
    if (isNew)
      firsts_.push_back(std::move(row));
    else
      noteRepeated(record, row, firsts_[first]);
  }

  // Whether a row's code is exactly `code` as written.
  bool has(std::string_view code) const { return written_.contains(writtenView(code, field_)); }

 private:
  Notice noticeOf(NoticeKind kind, const Record& record, const std::string& value) const {
    Notice notice;
    notice.kind = kind;
    notice.list = record.list();
    notice.record = record.number();
    notice.field = field_.name;
    notice.value = value;
    nameRecord(notice, record);
    return notice;
  }

  static std::string described(const CodedRow& row) {
    std::string text = q(row.written);
    if (row.given != row.written)
      text += " (" + q(row.given) + " recortado)";
    if (!row.name.empty())
      text += ", " + row.name;
    return text;
  }

  void noteRepeated(const Record& record, const CodedRow& row, const CodedRow& earlier) {
    Notice notice = noticeOf(NoticeKind::CodigoDuplicado, record, row.given);
    if (row.given != row.written) {
      notice.originalUtf8 = utf8FromAnsi(row.given);
      notice.written = row.written;
    }
    notice.text = "La tabla " + std::string(table_) + " recibe el código " + described(row) +
                  ", que es el del registro " + std::to_string(earlier.record) + ": " +
                  described(earlier) + ". Tempaxin confundiría las dos filas";
    notices_.add(std::move(notice));
  }

  const char* table_;
  const Field& field_;
  Notices& notices_;
  TextTable firstByKey_;          // the written codes with letter case folded
  std::vector<CodedRow> firsts_;  // at each of their entries: its first row
  TextTable written_;
};

void noteUnknown(Notices& notices, const Record& record, const Field& field, std::string_view value,
                 const std::string& what, const char* table) {
  Notice notice;
  notice.kind = NoticeKind::ReferenciaDesconocida;
  notice.list = record.list();
  notice.record = record.number();
  notice.field = field.name;
  notice.value = std::string(value);
  nameRecord(notice, record);
  notice.text = "La asignatura " + q(record.value(0)) + " del grupo " + q(record.value(1)) +
                " (materia " + q(record.value(8)) + ") nombra " + what + " " + q(notice.value) +
                ", que no está en la tabla " + table;
  notices.add(std::move(notice));
}

}  // namespace

struct CodeCheck::Impl {
  // What the four lists give, then what the assignments give: the order the
  // notices are told in.
  Notices tables;
  Notices assignments;
  CodeTable subjects{asignomt::kTable, asignomt::COD, tables};
  CodeTable teachers{proft::kTable, proft::ABREV, tables};
  CodeTable rooms{aulat::kTable, aulat::ABREV, tables};
  CodeTable groups{grupost::kTable, grupost::ABREV, tables};
};

CodeCheck::CodeCheck(const Lists& lists) : impl_(std::make_unique<Impl>()) {
  Impl& c = *impl_;
  {
    // Only the first record of a code (letter case ignored) is written.
    std::unordered_set<std::string> merged;
    lists.forEachRecord("MATERIAS", [&](const Record& record) {
      if (record.count() < 2 || !merged.insert(caseFreeKey(record.value(1))).second)
        return;
      c.subjects.add(record, record.value(1), record.value(3));
    });
  }
  lists.forEachRecord("PROFESORES", [&](const Record& record) {
    if (record.count() >= 2)
      c.teachers.add(record, record.value(3), record.value(2));
  });
  lists.forEachRecord("AULAS", [&](const Record& record) {
    if (record.count() < 2)
      return;
    // A room without an abbreviation takes its centre's code, as AULAT does.
    const std::string code = record.value(1).empty() ? record.value(0) : record.value(1);
    c.rooms.add(record, code, record.value(2));
  });
  lists.forEachRecord("GRUPOS", [&](const Record& record) {
    if (record.count() < 2)
      return;
    const std::string level = record.value(3).empty() ? kNoLevel : record.value(3);
    c.groups.add(record, record.value(1),
                 record.value(2) + " " + level + " " + record.value(4) + " " + record.value(5));
  });
}

CodeCheck::~CodeCheck() = default;

void CodeCheck::assignment(const Record& record, std::string_view subject, std::string_view group,
                           std::string_view room) {
  Impl& c = *impl_;
  if (writtenView(subject, asigt::CASIG).empty()) {
    Notice notice;
    notice.kind = NoticeKind::CodigoVacio;
    notice.list = record.list();
    notice.record = record.number();
    notice.field = asigt::CASIG.name;
    nameRecord(notice, record);
    notice.text = "La asignatura del grupo " + q(std::string(group)) + " (materia " +
                  q(record.value(8)) +
                  ") se escribe en la tabla ASIGT con el campo CASIG vacío: no nombra "
                  "ninguna materia";
    c.assignments.add(std::move(notice));
  } else if (!c.subjects.has(subject)) {
    noteUnknown(c.assignments, record, asigt::CASIG, subject, "la materia", asignomt::kTable);
  }
  // A duty or a meeting has no group and often no room: an empty one names
  // nothing, as in the import's lookups.
  if (!writtenView(group, asigt::CGRUP).empty() && !c.groups.has(group))
    noteUnknown(c.assignments, record, asigt::CGRUP, group, "el grupo", grupost::kTable);
  if (!writtenView(room, asigt::CAULA).empty() && !c.rooms.has(room))
    noteUnknown(c.assignments, record, asigt::CAULA, room, "el aula", aulat::kTable);
}

void CodeCheck::noteInto(Notices& notices) {
  notices.append(std::move(impl_->tables));
  notices.append(std::move(impl_->assignments));
}

}  // namespace tts::exporting
