#include "import/import_notices.h"

#include <optional>

#include "dbase/table.h"
#include "system/text.h"

namespace tts {

namespace {

Notice classNotice(NoticeKind kind, const ClassContext& context) {
  Notice notice;
  notice.kind = kind;
  notice.table = "SOLUC";
  notice.record = context.record;
  notice.teacher = context.teacher;
  notice.day = context.day;
  notice.hour = context.hour;
  return notice;
}

// A notice on the teacher of PROFT's record `record`, by its ABREV.
Notice teacherNotice(NoticeKind kind, size_t record, const std::string& teacher) {
  Notice notice;
  notice.kind = kind;
  notice.table = "PROFT";
  notice.record = record;
  notice.field = "ABREV";
  notice.value = teacher;
  notice.teacher = teacher;
  return notice;
}

}  // namespace

std::string fieldTextOrEmpty(const dbase::Table& table, const char* field) {
  const std::optional<int> index = table.findField(field);
  return index ? table.asString(*index) : std::string();
}

void ImportNotices::unplaced(const ClassContext& context) {
  Notice notice = classNotice(NoticeKind::SinColocar, context);
  notice.field = "DIA";
  notice.value = context.day;
  notice.text = "El generador dejó esta clase sin colocar (día 0): no pasa al resultado";
  notices_.add(std::move(notice));
}

void ImportNotices::teacherWithoutClasses(size_t proftRecord, const std::string& teacher) {
  Notice notice = teacherNotice(NoticeKind::ProfesorSinClases, proftRecord, teacher);
  notice.text =
      "El profesor no tiene ninguna clase colocada en la solución: pasa al resultado "
      "sin actividades";
  notices_.add(std::move(notice));
}

void ImportNotices::teacherRepeated(size_t proftRecord, const std::string& teacher,
                                    size_t firstRecord, const std::string& first) {
  Notice notice = teacherNotice(NoticeKind::ProfesorRepetido, proftRecord, teacher);
  notice.text = "El profesor tiene la abreviatura del registro " + std::to_string(firstRecord) +
                " de PROFT, " + first +
                ": sus clases son de ese profesor, y este pasa al resultado sin actividades";
  notices_.add(std::move(notice));
}

void ImportNotices::notFound(NoticeKind kind, const ClassContext& context, const std::string& field,
                             const std::string& key) {
  Notice notice = classNotice(kind, context);
  notice.field = field;
  notice.value = key;
  switch (kind) {
    case NoticeKind::TramoNoEncontrado:
      notice.text = "La tabla DIASHORAST no tiene el tramo " + quoted(key, '"') +
                    ": la clase pasa sin día ni tramo";
      break;
    case NoticeKind::AulaNoEncontrada:
      notice.text =
          "La tabla AULAT no tiene el aula " + quoted(key, '"') + ": la clase pasa sin aula";
      break;
    default:
      notice.text =
          "La tabla GRUPOST no tiene el grupo " + quoted(key, '"') + ": la clase pasa sin grupo";
      break;
  }
  notices_.add(std::move(notice));
}

void ImportNotices::subjectBlank(const ClassContext& context, const std::string& asig) {
  Notice notice = classNotice(NoticeKind::MateriaSinCodigo, context);
  notice.field = "ASIG";
  notice.value = asig;
  notice.text = "No se encuentra el código de materia de la asignatura " + quoted(asig, '"') +
                " en ASIGT ni en ASIGNOMT: la clase pasa sin materia";
  notices_.add(std::move(notice));
}

void ImportNotices::checkValue(const std::string& table, size_t record, const std::string& teacher,
                               const ClassContext* context, const std::string& name,
                               const std::string& value) {
  if (!holdsXmlForbiddenCharacter(value))
    return;
  Notice notice;
  if (context)
    notice = classNotice(NoticeKind::CaracterOmitido, *context);
  notice.kind = NoticeKind::CaracterOmitido;
  notice.table = table;
  notice.record = record;
  notice.teacher = teacher;
  notice.field = name;
  notice.value = value;
  notice.text = "El valor " + name +
                " tiene un carácter de control que un documento XML no admite: el "
                "documento lo guarda sin él";
  notices_.add(std::move(notice));
}

void ImportNotices::unknownTeachers(dbase::Table& soluc, const std::vector<bool>& visited) {
  soluc.setFiltered(false);
  soluc.setFilter("");
  for (soluc.first(); !soluc.eof(); soluc.next()) {
    const size_t record = soluc.recordNumber();
    if (record <= visited.size() && visited[record - 1])
      continue;
    Notice notice;
    notice.kind = NoticeKind::ProfesorDesconocido;
    notice.table = "SOLUC";
    notice.record = record;
    notice.field = "PROF";
    notice.value = fieldTextOrEmpty(soluc, "PROF");
    notice.teacher = notice.value;
    notice.day = soluc.asString("DIA");
    notice.hour = soluc.asString("HORA");
    notice.text = "Ningún profesor de PROFT tiene la abreviatura " + quoted(notice.value, '"') +
                  ": la clase no pasa al resultado";
    notices_.add(std::move(notice));
  }
}

void ImportNotices::encodings(ImportTables& tables) {
  const std::pair<const char*, dbase::Table*> all[] = {
      {"SOLUC", &tables.soluc}, {"GRUPOST", &tables.grupost},   {"PROFT", &tables.proft},
      {"AULAT", &tables.aulat}, {"ASIGNOMT", &tables.asignomt}, {"DIASHORAST", &tables.diashorast},
      {"ASIGT", &tables.asigt}};
  for (const auto& [name, table] : all) {
    if (!table->active())
      continue;
    const dbase::TextEncoding& encoding = table->textEncoding();
    if (encoding.source == dbase::TextSource::Header)
      continue;
    Notice notice;
    notice.kind = NoticeKind::CodificacionSupuesta;
    notice.table = name;
    notice.value = encoding.name;
    notice.text = encoding.source == dbase::TextSource::CodePageFile
                      ? "La tabla se lee como " + encoding.name +
                            ", como dice el archivo .cpg que la acompaña"
                      : "La tabla no declara su codificación y su texto es UTF-8 válido: se "
                        "lee como UTF-8";
    notices_.add(std::move(notice));
  }
}

}  // namespace tts
