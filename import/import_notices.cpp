/*
 * Builds the import's notices about the timetable solution and the tables it reads. Each is a
 * Notice filled with what it points at (the table, and the record, field and value where there is
 * one) plus a Spanish text, and is added to notices_. Class notices take their lesson from
 * lessonText, which describes the SOLUC row the table currently stands on, so they must be raised
 * while that row is current. lessonText reads DIASHORAST and ASIGNOMT on its first call and reuses
 * those pairs afterwards. Teacher notices point instead at a PROFT record by its ABREV.
 */
#include "import/import_notices.h"

#include <optional>

#include "dbase/table.h"
#include "system/text.h"

namespace tts {

namespace {

// A notice on the teacher of PROFT's record `record`, by its ABREV.
Notice teacherNotice(NoticeKind kind, size_t record, const TeacherName& teacher) {
  Notice notice;
  notice.kind = kind;
  notice.table = "PROFT";
  notice.record = record;
  notice.field = "ABREV";
  notice.value = teacher.abrev;
  notice.teacher = teacher.text();
  // Without a name the subject is plain "Profesor", and with one it is "Profesor " plus the name;
  // aboutCode carries the ABREV either way.
  notice.about = teacher.name.empty() ? "Profesor" : "Profesor " + teacher.name;
  notice.aboutCode = teacher.abrev;
  return notice;
}

// The class notices' subject: the teacher by name.
void aboutClassOf(Notice& notice, const TeacherName& teacher) {
  notice.about = teacher.name.empty() ? "Clase" : "Clase de " + teacher.name;
  notice.aboutCode = teacher.abrev;
}

// Key -> value of the records of `table` (the first record of a key wins),
// or nothing when the table lacks one of the fields. `value` joins the texts
// of the fields it names with "-"; a record whose fields are all blank gives
// nothing.
std::unordered_map<std::string, std::string> readPairs(dbase::Table& table, const char* key,
                                                       std::initializer_list<const char*> value) {
  std::unordered_map<std::string, std::string> pairs;
  const std::optional<int> keyIndex = table.findField(key);
  std::vector<int> valueIndexes;
  for (const char* field : value) {
    if (const std::optional<int> index = table.findField(field))
      valueIndexes.push_back(*index);
  }
  // A missing key or value field, or a table that is not active, gives an empty map, so later
  // lookups simply miss.
  if (!keyIndex || valueIndexes.size() != value.size() || !table.active())
    return pairs;
  for (table.first(); !table.eof(); table.next()) {
    std::string text;
    bool blank = true;
    for (size_t i = 0; i < valueIndexes.size(); ++i) {
      const std::string part = table.asString(valueIndexes[i]);
      // A record counts as blank only when every value field is blank; with HORADESDE "08:00" and
      // HORAHASTA "08:55" the value is "08:00-08:55".
      blank = blank && isBlank(part);
      text += (i == 0 ? "" : "-") + part;
    }
    if (!blank)
      pairs.try_emplace(table.asString(*keyIndex), std::move(text));
  }
  return pairs;
}

const char* dayName(const std::string& day) {
  static const char* const names[] = {"lunes",   "martes", "miércoles", "jueves",
                                      "viernes", "sábado", "domingo"};
  // Only a single digit from 1 to 7 names a day ("3" gives "miércoles"); anything else gives null,
  // and the caller then shows the raw text.
  return day.size() == 1 && day[0] >= '1' && day[0] <= '7' ? names[day[0] - '1'] : nullptr;
}

// The text without the characters XML 1.0 cannot hold.
std::string withoutControls(std::string_view ansi) {
  std::string out;
  for (char c : ansi) {
    // Each byte is tested on its own, so a forbidden byte is dropped without touching its
    // neighbours.
    if (!holdsXmlForbiddenCharacter(std::string_view(&c, 1)))
      out += c;
  }
  return out;
}

}  // namespace

std::string TeacherName::text() const {
  // With no name, the text is the ABREV alone.
  return name.empty() ? abrev : name + " (" + abrev + ")";
}

std::string fieldTextOrEmpty(const dbase::Table& table, const char* field) {
  const std::optional<int> index = table.findField(field);
  // A table without the field gives an empty text rather than an error.
  return index ? table.asString(*index) : std::string();
}

std::string ImportNotices::lessonText() {
  // times_ doubles as the flag that both maps are loaded, so the tables are read at most once.
  if (!times_) {
    times_ = readPairs(tables_.diashorast, "DIHO", {"HORADESDE", "HORAHASTA"});
    subjects_ = readPairs(tables_.asignomt, "COD", {"NOMBRE"});
  }
  const dbase::Table& soluc = tables_.soluc;
  const std::string day = fieldTextOrEmpty(soluc, "DIA");
  const std::string hour = fieldTextOrEmpty(soluc, "HORA");
  std::string text;
  // DIA "0" or an empty DIA marks a class the generator did not place.
  if (day == "0" || day.empty()) {
    text = "sin colocar";
  } else {
    // The slot is looked up with DIA followed by HORA as the DIHO key: DIA "1" and HORA "3" look
    // for "13", and on a miss the text falls back to "hora 3".
    const auto time = times_->find(day + hour);
    const char* name = dayName(day);
    text = (name ? std::string(name) : "día " + day) + " " +
           (time != times_->end() ? time->second : "hora " + hour);
  }
  if (const std::string group = fieldTextOrEmpty(soluc, "CODGRUPO"); !group.empty())
    text += ", grupo " + group;
  if (const std::string asig = fieldTextOrEmpty(soluc, "ASIG"); !asig.empty()) {
    const auto subject = subjects_->find(asig);
    // A subject that is found but blank is shown like an unknown one, as "materia " plus the code.
    text += ", " + (subject != subjects_->end() && !isBlank(subject->second)
                        ? subject->second + " (" + asig + ")"
                        : "materia " + asig);
  }
  if (const std::string room = fieldTextOrEmpty(soluc, "AULA"); !room.empty())
    text += ", aula " + room;
  return text;
}

Notice ImportNotices::classNotice(NoticeKind kind, const ClassContext& context) {
  Notice notice;
  notice.kind = kind;
  notice.table = "SOLUC";
  notice.record = context.record;
  notice.teacher = context.teacher.text();
  notice.day = context.day;
  notice.hour = context.hour;
  aboutClassOf(notice, context.teacher);
  // This reads the current SOLUC row, not context.record, for the lesson.
  notice.lesson = lessonText();
  return notice;
}

void ImportNotices::unplaced(const ClassContext& context) {
  Notice notice = classNotice(NoticeKind::SinColocar, context);
  notice.field = "DIA";
  notice.value = context.day;
  notice.text = "El generador dejó esta clase sin colocar (día 0): no pasa al resultado";
  notices_.add(std::move(notice));
}

void ImportNotices::teacherWithoutClasses(size_t proftRecord, const TeacherName& teacher) {
  Notice notice = teacherNotice(NoticeKind::ProfesorSinClases, proftRecord, teacher);
  notice.text =
      "El profesor no tiene ninguna clase colocada en la solución: pasa al resultado "
      "sin actividades";
  notices_.add(std::move(notice));
}

void ImportNotices::teacherRepeated(size_t proftRecord, const TeacherName& teacher,
                                    size_t firstRecord, const TeacherName& first) {
  Notice notice = teacherNotice(NoticeKind::ProfesorRepetido, proftRecord, teacher);
  // firstRecord names the PROFT record that already holds this ABREV; that record's teacher keeps
  // the classes.
  notice.text = "El profesor tiene la abreviatura del registro " + std::to_string(firstRecord) +
                " de PROFT, " + first.text() +
                ": sus clases son de ese profesor, y este pasa al resultado sin actividades";
  notices_.add(std::move(notice));
}

void ImportNotices::notFound(NoticeKind kind, const ClassContext& context, const std::string& field,
                             const std::string& key) {
  Notice notice = classNotice(kind, context);
  notice.field = field;
  notice.value = key;
  // Any kind other than the two named ones falls to the group text.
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

void ImportNotices::controlCharacter(const char* table, size_t record, const TeacherName& teacher,
                                     const ClassContext* context, std::string_view name,
                                     std::string_view value) {
  Notice notice;
  // A class context makes this a class notice, and without one it is a teacher notice; the table
  // and record set below override either.
  if (context)
    notice = classNotice(NoticeKind::CaracterOmitido, *context);
  else
    notice = teacherNotice(NoticeKind::CaracterOmitido, record, teacher);
  notice.table = table;
  notice.record = record;
  notice.field = name;
  notice.value = value;
  // The notice keeps the raw value, its UTF-8 form, and the value as written without the forbidden
  // characters.
  notice.originalUtf8 = utf8FromAnsi(value);
  notice.written = withoutControls(value);
  notice.text = "El valor " + notice.field +
                " tiene un carácter de control que un documento XML no admite: el "
                "documento lo guarda sin él";
  notices_.add(std::move(notice));
}

void ImportNotices::unknownTeachers(dbase::Table& soluc, const std::vector<bool>& visited) {
  // The filter is switched off and cleared so that the walk covers every SOLUC record.
  soluc.setFiltered(false);
  soluc.setFilter("");
  for (soluc.first(); !soluc.eof(); soluc.next()) {
    const size_t record = soluc.recordNumber();
    // Record numbers start at 1; a record beyond the length of visited counts as not visited and
    // gets a notice.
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
    notice.about = "Clase de un profesor desconocido";
    notice.aboutCode = notice.value;
    // lessonText reads this same current row.
    notice.lesson = lessonText();
    notice.text = "Ningún profesor de PROFT tiene la abreviatura " + quoted(notice.value, '"') +
                  ": la clase no pasa al resultado";
    notices_.add(std::move(notice));
  }
}

void ImportNotices::encodings() {
  struct Named {
    const char* name;
    const char* about;
    dbase::Table* table;
  };
  const Named all[] = {{"SOLUC", "Solución del horario", &tables_.soluc},
                       {"GRUPOST", "Tabla de grupos", &tables_.grupost},
                       {"PROFT", "Tabla de profesores", &tables_.proft},
                       {"AULAT", "Tabla de aulas", &tables_.aulat},
                       {"ASIGNOMT", "Tabla de materias", &tables_.asignomt},
                       {"DIASHORAST", "Tabla de tramos horarios", &tables_.diashorast},
                       {"ASIGT", "Tabla de asignaturas", &tables_.asigt}};
  for (const auto& [name, about, table] : all) {
    // Tables that are not active are skipped, as are those whose encoding the header declares;
    // only an encoding that was inferred gets a notice.
    if (!table->active())
      continue;
    const dbase::TextEncoding& encoding = table->textEncoding();
    if (encoding.source == dbase::TextSource::Header)
      continue;
    Notice notice;
    notice.kind = NoticeKind::CodificacionSupuesta;
    notice.table = name;
    notice.value = encoding.name;
    notice.about = about;
    notice.aboutCode = name;
    // The text sets an encoding taken from a .cpg file apart from every other source, which is
    // worded as UTF-8 that was found valid.
    notice.text = encoding.source == dbase::TextSource::CodePageFile
                      ? "La tabla se lee como " + encoding.name +
                            ", como dice el archivo .cpg que la acompaña"
                      : "La tabla no declara su codificación y su texto es UTF-8 válido: se "
                        "lee como UTF-8";
    notices_.add(std::move(notice));
  }
}

}  // namespace tts
