// Notices: what a run did not transfer as it stood, and why.
//
// The export and the import collect notices beside their work; collecting a
// notice never changes what they write. A notice names its kind, where it comes
// from (a table and the record's number as dBase tools count it, from 1 with
// deleted records counted; or a list of the interchange document and the
// record's position in it, from 1; 0 when it concerns a whole table), the
// field, the value and a Spanish sentence for the user. It names first the
// person or thing it is about as the school knows it (a name and a code), and
// where a run changed a value, the value as the document or the table held it
// beside what was written. All texts are the system's ANSI text but
// `originalUtf8`, which keeps characters the ANSI code page lacks. Nothing
// here throws but the allocator.
#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace tts {

// The kinds, fixed: their names are part of the tool's JSON output.
enum class NoticeKind {
  // import
  SinColocar,            // a SOLUC row with DIA 0
  ProfesorDesconocido,   // a SOLUC row whose PROF matches no PROFT ABREV
  ProfesorSinClases,     // a PROFT record that gets no activity list
  ProfesorRepetido,      // a PROFT record whose ABREV an earlier one has: no classes
  TramoNoEncontrado,     // no DIASHORAST record for the class's day and hour
  AulaNoEncontrada,      // no AULAT record for the class's room
  GrupoNoEncontrado,     // no GRUPOST record for the class's group
  MateriaSinCodigo,      // the class's subject code came out blank
  CaracterOmitido,       // a character the result document cannot hold
  CodificacionSupuesta,  // a table read in a code page its header does not declare
  // export
  ListaAusente,           // a list the document lacks: its table is left empty
  RegistroOmitido,        // a record of fewer than two values, passed over
  CodigoRepetido,         // a subject code merged into an earlier one
  CodigoDuplicado,        // a PROFT, AULAT or GRUPOST code an earlier row has
  CodigoVacio,            // a row written with an empty code
  ReferenciaDesconocida,  // an ASIGT group, room or subject no table has
  ValorRecortado,         // a value cut to its field's size
  CaracterSustituido,     // a character outside the code page, written as "?"
};

// Every kind, in the order above (the order of the report's sections).
const std::vector<NoticeKind>& allNoticeKinds();
// True for the kinds of the import, false for those of the export.
bool isImportKind(NoticeKind kind);
// The kind's fixed name ("sin_colocar").
const char* noticeKindName(NoticeKind kind);
// The heading of the kind's section in the report, Spanish, ANSI.
std::string noticeKindTitle(NoticeKind kind);
// What to change, and in which program (Scolvia or Tempaxin), so that the
// kind's notice does not come back: one or two short Spanish sentences, ANSI.
std::string noticeKindAdvice(NoticeKind kind);

struct Notice {
  NoticeKind kind = NoticeKind::SinColocar;
  std::string table;  // the table ("SOLUC"); empty when `list` names a list
  std::string list;   // the list ("MATERIAS"); empty when `table` names a table
  size_t record = 0;  // see above; 0 for the whole table
  std::string field;
  std::string value;
  std::string text;
  // The class's teacher (abbreviation, and name where known), day and hour;
  // empty where the notice has none.
  std::string teacher;
  std::string day;
  std::string hour;
  // Who or what the notice is about, by name ("Profesor Inés Martín Sáez",
  // "Materia Matemáticas", "Tabla de aulas"), and its code ("MAR"); either
  // may be empty.
  std::string about;
  std::string aboutCode;
  // A class's day and hour as the tables give them and what it teaches
  // ("martes 09:50-10:45, grupo 4ESOA, materia MAT"); empty for no class.
  std::string lesson;
  // The value as the document or the table held it, UTF-8, and what the run
  // wrote in its place, ANSI; both empty unless the run changed the value.
  std::string originalUtf8;
  std::string written;
};

// The notices of one run, in the order they were found.
class Notices {
 public:
  void add(Notice notice);
  // Moves `later`'s notices after these, in their order; `later` is left
  // empty.
  void append(Notices&& later);
  const std::deque<Notice>& all() const { return notices_; }
  size_t size() const { return notices_.size(); }
  bool empty() const { return notices_.empty(); }
  size_t count(NoticeKind kind) const;

 private:
  // A deque: a run of thousands of notices never moves the ones it has.
  std::deque<Notice> notices_;
};

// True when the text holds a character that an XML 1.0 document cannot hold:
// in the system's Windows-1252 text, the C0 controls other than tab, line feed
// and carriage return.
// Inline: the import asks it of every value it writes.
inline bool holdsXmlForbiddenCharacter(std::string_view ansi) {
  for (const char c : ansi) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r')
      return true;
  }
  return false;
}

}  // namespace tts
