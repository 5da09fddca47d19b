/*
 * Builds the notices that describe what the table builders did to a record. nameRecord fills a
 * notice's about and aboutCode from the positions, or for TRAMOS the dato names, where each list
 * keeps its name and code. NotedRow writes one text value into the current row of a dbase::Table
 * and notes it when characters were replaced by "?" or the value was cut to the field's size. The
 * free functions note a record passed over for having too few values and a subject whose code
 * repeats an earlier one. Every notice carries the record's list and number.
 */
#include "export/noted_row.h"

#include "dbase/table.h"
#include "system/text.h"

namespace tts::exporting {

namespace {

// The value at `position`, or "" when the record has none there.
std::string valueOr(const Record& record, size_t position) {
  // Lets a record with fewer values still be named, with empty parts, instead of reading a
  // position it lacks.
  return position < record.count() ? record.value(position) : std::string();
}

// The value whose `dato` name is `name`, or "".
std::string namedValue(const Record& record, const char* name) {
  for (size_t position = 0; position < record.count(); ++position) {
    // Names are optional, so an unnamed position never matches; the first position with the name
    // wins.
    if (record.name(position) == std::optional<std::string>(name))
      return record.value(position);
  }
  return "";
}

// "Profesor" followed by the name when there is one; a name that starts
// with the word already ("Aula 1.01") stands alone.
std::string named(const char* what, const std::string& name) {
  const std::string word = std::string(what) + " ";
  // The prefix is compared with letter case ignored: for "Aula", the name "aula 1.01" stays as it
  // is, "1.01" becomes "Aula 1.01", and an empty name gives "Aula" alone.
  if (caseFreeKey(name.substr(0, word.size())) == caseFreeKey(word))
    return name;
  return name.empty() ? std::string(what) : word + name;
}

// The parts that are not empty, one space between them.
std::string joined(std::initializer_list<std::string> parts) {
  std::string out;
  for (const std::string& part : parts) {
    // Empty parts are dropped without leaving a double space: {"2", "", "B"} gives "2 B".
    if (part.empty())
      continue;
    if (!out.empty())
      out += ' ';
    out += part;
  }
  return out;
}

}  // namespace

void nameRecord(Notice& notice, const Record& record) {
  const std::string& list = record.list();
  // A list not matched here leaves about and aboutCode empty.
  if (list == "MATERIAS") {
    notice.about = named("Materia", valueOr(record, 3));
    notice.aboutCode = valueOr(record, 1);
  } else if (list == "PROFESORES") {
    notice.about = named("Profesor", valueOr(record, 2));
    notice.aboutCode = valueOr(record, 3);
  } else if (list == "AULAS") {
    notice.about = named("Aula", valueOr(record, 2));
    // Falls back to position 0 when the abbreviation is empty, as CodeCheck does when choosing a
    // room's code.
    notice.aboutCode = valueOr(record, 1).empty() ? valueOr(record, 0) : valueOr(record, 1);
  } else if (list == "GRUPOS") {
    notice.about =
        named("Grupo", joined({valueOr(record, 4), valueOr(record, 3), valueOr(record, 5)}));
    notice.aboutCode = valueOr(record, 1);
  } else if (list == "ASIGNATURAS") {
    const std::string group = valueOr(record, 1);
    notice.about = named("Asignatura", valueOr(record, 0)) +
                   (group.empty() ? std::string() : " del grupo " + group);
    notice.aboutCode = valueOr(record, 8);
  } else if (list == "TRAMOS") {
    // TRAMOS is read by dato names rather than positions; DIA names the record only when NOMBRE is
    // empty or absent.
    std::string name = namedValue(record, "NOMBRE");
    if (name.empty())
      name = namedValue(record, "DIA");
    notice.about = named("Tramo", name);
    notice.aboutCode = namedValue(record, "CODIGO_SCOLVIA");
  }
}

NotedRow::NotedRow(dbase::Table& table, const char* tableName, const Record& record,
                   Notices& notices)
    : table_(table), tableName_(tableName), record_(record), notices_(notices) {}

Notice NotedRow::noticeOf(NoticeKind kind, std::string_view field, std::string_view value) const {
  Notice notice;
  notice.kind = kind;
  notice.list = record_.list();
  notice.record = record_.number();
  notice.field = std::string(field);
  notice.value = std::string(value);
  nameRecord(notice, record_);
  return notice;
}

void NotedRow::text(const Field& field, std::string_view value, std::optional<size_t> position) {
  // The whole value is handed to setString; the checks below only decide whether a notice is owed.
  table_.setString(field.index, value);
  // Most values fit and hold no "?": nothing to note.
  if (value.size() <= static_cast<size_t>(field.size) &&
      (!position || value.find('?') == std::string_view::npos))
    return;
  note(field.name, static_cast<size_t>(field.size), value, position);
}

void NotedRow::note(std::string_view field, size_t width, std::string_view value,
                    std::optional<size_t> position) {
  // Built only for a notice: most values give none.
  auto where = [&] { return "el campo " + std::string(field) + " de la tabla " + tableName_; };
  // Only a value holding "?" can have had characters replaced.
  if (position && value.find('?') != std::string::npos) {
    // A count of zero means the "?" was in the document itself, and nothing is noted.
    if (size_t lacking = record_.replaced(*position)) {
      Notice notice = noticeOf(NoticeKind::CaracterSustituido, field, value);
      notice.originalUtf8 = record_.utf8Value(*position);
      notice.written = std::string(value);
      notice.text = lacking == 1 ? "Un carácter que la página de códigos no tiene se escribe "
                                   "como \"?\" en " +
                                       where()
                                 : std::to_string(lacking) +
                                       " caracteres que la página de códigos no tiene se "
                                       "escriben como \"?\" en " +
                                       where();
      notices_.add(std::move(notice));
    }
  }
  // Checked separately, so one value can give both notices; with width 10, a 12-character value is
  // written as its first 10 and the text says 12 and 10.
  if (value.size() > width) {
    Notice notice = noticeOf(NoticeKind::ValorRecortado, field, value);
    // The document's own text when the value is one of its values as it
    // stands: it keeps the characters written as "?".
    notice.originalUtf8 = position ? record_.utf8Value(*position) : utf8FromAnsi(value);
    notice.written = std::string(value.substr(0, width));
    notice.text = "El valor tiene " + std::to_string(value.size()) + " caracteres y " + where() +
                  " admite " + std::to_string(width) + ": se escribe \"" + notice.written + "\"";
    notices_.add(std::move(notice));
  }
}

void noteRecordSkipped(Notices& notices, const Record& record, const std::string& tableName) {
  Notice notice;
  notice.kind = NoticeKind::RegistroOmitido;
  notice.list = record.list();
  notice.record = record.number();
  // Only a record with exactly one value has a value to show; any other count leaves it empty.
  notice.value = record.count() == 1 ? record.value(0) : std::string();
  nameRecord(notice, record);
  // Its one value is all that can name it.
  if (notice.aboutCode.empty())
    notice.aboutCode = notice.value;
  // The wording says "no tiene valores" for every count other than one.
  notice.text = std::string(record.count() == 1 ? "El registro tiene un solo valor"
                                                : "El registro no tiene valores") +
                ": no se escribe en la tabla " + tableName;
  notices.add(std::move(notice));
}

// The field is always COD and the table ASIGNOMT; the earlier record's number and code come from
// the caller.
void noteCodeRepeated(Notices& notices, const Record& record, const std::string& code,
                      size_t firstRecord, const std::string& earlier) {
  Notice notice;
  notice.kind = NoticeKind::CodigoRepetido;
  notice.list = record.list();
  notice.record = record.number();
  notice.field = "COD";
  notice.value = code;
  nameRecord(notice, record);
  notice.text = "El código \"" + code + "\" repite el del registro " + std::to_string(firstRecord) +
                " (\"" + earlier + "\"): la materia no se escribe en la tabla ASIGNOMT";
  notices.add(std::move(notice));
}

}  // namespace tts::exporting
