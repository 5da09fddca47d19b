#include "export/noted_row.h"

#include "dbase/table.h"

namespace tts::exporting {

NotedRow::NotedRow(dbase::Table& table, std::string tableName, const Record& record,
                   Notices& notices)
    : table_(table), tableName_(std::move(tableName)), record_(record), notices_(notices) {}

Notice NotedRow::noticeOf(NoticeKind kind, std::string_view field, const std::string& value) const {
  Notice notice;
  notice.kind = kind;
  notice.list = record_.list();
  notice.record = record_.number();
  notice.field = std::string(field);
  notice.value = value;
  return notice;
}

void NotedRow::text(const Field& field, const std::string& value, std::optional<size_t> position) {
  table_.setString(field.index, value);
  note(field.name, static_cast<size_t>(field.size), value, position);
}

void NotedRow::note(std::string_view field, size_t width, const std::string& value,
                    std::optional<size_t> position) {
  // Built only for a notice: most values give none.
  auto where = [&] { return "el campo " + std::string(field) + " de la tabla " + tableName_; };
  // Only a value holding "?" can have had characters replaced.
  if (position && value.find('?') != std::string::npos) {
    if (size_t lacking = record_.replaced(*position)) {
      Notice notice = noticeOf(NoticeKind::CaracterSustituido, field, value);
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
  if (value.size() > width) {
    Notice notice = noticeOf(NoticeKind::ValorRecortado, field, value);
    notice.text = "El valor tiene " + std::to_string(value.size()) + " caracteres y " + where() +
                  " admite " + std::to_string(width) + ": se escribe \"" + value.substr(0, width) +
                  "\"";
    notices_.add(std::move(notice));
  }
}

void noteRecordSkipped(Notices& notices, const Record& record, const std::string& tableName) {
  Notice notice;
  notice.kind = NoticeKind::RegistroOmitido;
  notice.list = record.list();
  notice.record = record.number();
  notice.value = record.count() == 1 ? record.value(0) : std::string();
  notice.text = std::string(record.count() == 1 ? "El registro tiene un solo valor"
                                                : "El registro no tiene valores") +
                ": no se escribe en la tabla " + tableName;
  notices.add(std::move(notice));
}

void noteCodeRepeated(Notices& notices, const Record& record, const std::string& code,
                      size_t firstRecord, const std::string& earlier) {
  Notice notice;
  notice.kind = NoticeKind::CodigoRepetido;
  notice.list = record.list();
  notice.record = record.number();
  notice.field = "COD";
  notice.value = code;
  notice.text = "El código \"" + code + "\" repite el del registro " + std::to_string(firstRecord) +
                " (\"" + earlier + "\"): la materia no se escribe en la tabla ASIGNOMT";
  notices.add(std::move(notice));
}

}  // namespace tts::exporting
