// The notices of the import walk: what it leaves out of the result or
// writes with a value not found. Each names first the teacher (by name and
// ABREV) or the table it is about, and for a class its day and hour by the
// times DIASHORAST gives, its group, subject and room; then the SOLUC or PROFT
// record (as dBase tools number them). The times and the subjects' names are
// read from DIASHORAST and ASIGNOMT at the first class notice, so a walk
// without notices reads nothing more. Errors of the table service pass
// through.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "import/import_tables.h"
#include "interchange/notices.h"

namespace tts {

// A teacher of PROFT as notices name it.
struct TeacherName {
  std::string abrev;
  std::string name;  // NOMBRE, empty when PROFT has none
  // "NOMBRE (ABREV)", or ABREV alone.
  std::string text() const;
};

// The class of the SOLUC row being walked, as its notices name it.
struct ClassContext {
  size_t record = 0;           // SOLUC record number
  const TeacherName& teacher;  // outlives the context
  std::string day;             // DIA as text
  std::string hour;            // HORA as text
};

class ImportNotices {
 public:
  // The class notices read the current row of `tables.soluc`.
  ImportNotices(Notices& notices, ImportTables& tables) : notices_(notices), tables_(tables) {}

  // A SOLUC row of a known teacher with DIA 0.
  void unplaced(const ClassContext& context);
  // A PROFT record whose ABREV the earlier record `firstRecord` (teacher
  // `first`) has: it gets no classes.
  void teacherRepeated(size_t proftRecord, const TeacherName& teacher, size_t firstRecord,
                       const TeacherName& first);
  // A PROFT record whose filter passed no placed class.
  void teacherWithoutClasses(size_t proftRecord, const TeacherName& teacher);
  // A lookup that found nothing for the class; `field` is the SOLUC field
  // looked up (for the slot "DIA, HORA"), `key` its value.
  void notFound(NoticeKind kind, const ClassContext& context, const std::string& field,
                const std::string& key);
  // A class whose subject code came out blank.
  void subjectBlank(const ClassContext& context, const std::string& asig);
  // A value of the result holding a character XML 1.0 cannot hold; `name` is
  // the result value's name (X_EMPLEADO, X_DEPCENTRO...).
  void checkValue(const char* table, size_t record, const TeacherName& teacher,
                  const ClassContext* context, std::string_view name, std::string_view value) {
    if (holdsXmlForbiddenCharacter(value))
      controlCharacter(table, record, teacher, context, name, value);
  }
  // SOLUC rows that no teacher's filter passed: one notice per row, in
  // record order. `visited[i]` tells whether record i + 1 was passed.
  void unknownTeachers(dbase::Table& soluc, const std::vector<bool>& visited);
  // The open tables whose text is read in a code page their header does not
  // declare.
  void encodings();

 private:
  Notice classNotice(NoticeKind kind, const ClassContext& context);
  void controlCharacter(const char* table, size_t record, const TeacherName& teacher,
                        const ClassContext* context, std::string_view name, std::string_view value);
  // The current SOLUC row's class: "martes 09:50-10:45, grupo 4ESOA,
  // Matemáticas (MAT), aula A12".
  std::string lessonText();

  Notices& notices_;
  ImportTables& tables_;
  // DIHO -> "09:50-10:45" and COD -> NOMBRE, read at the first class notice.
  std::optional<std::unordered_map<std::string, std::string>> times_, subjects_;
};

// The text of a field of the current row, or "" when the table lacks the
// field.
std::string fieldTextOrEmpty(const dbase::Table& table, const char* field);

}  // namespace tts
