// The notices of the import walk: what it leaves out of the result or
// writes with a value not found, each naming the SOLUC or PROFT record (as
// dBase tools number them) and, for a class, its teacher, day and hour.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "import/import_tables.h"
#include "interchange/notices.h"

namespace tts {

// The class of the SOLUC row being walked, as its notices name it.
struct ClassContext {
  size_t record = 0;    // SOLUC record number
  std::string teacher;  // "ABREV (NOMBRE)", or ABREV alone
  std::string day;      // DIA as text
  std::string hour;     // HORA as text
};

class ImportNotices {
 public:
  explicit ImportNotices(Notices& notices) : notices_(notices) {}

  // A SOLUC row of a known teacher with DIA 0.
  void unplaced(const ClassContext& context);
  // A PROFT record whose ABREV the earlier record `firstRecord` (teacher
  // `first`) has: it gets no classes.
  void teacherRepeated(size_t proftRecord, const std::string& teacher, size_t firstRecord,
                       const std::string& first);
  // A PROFT record whose filter passed no placed class.
  void teacherWithoutClasses(size_t proftRecord, const std::string& teacher);
  // A lookup that found nothing for the class; `field` is the SOLUC field
  // looked up (for the slot "DIA, HORA"), `key` its value.
  void notFound(NoticeKind kind, const ClassContext& context, const std::string& field,
                const std::string& key);
  // A class whose subject code came out blank.
  void subjectBlank(const ClassContext& context, const std::string& asig);
  // A value of the result holding a character XML 1.0 cannot hold; `name` is
  // the result value's name (X_EMPLEADO, X_DEPCENTRO...).
  void checkValue(const std::string& table, size_t record, const std::string& teacher,
                  const ClassContext* context, const std::string& name, const std::string& value);
  // SOLUC rows that no teacher's filter passed: one notice per row, in
  // record order. `visited[i]` tells whether record i + 1 was passed.
  void unknownTeachers(dbase::Table& soluc, const std::vector<bool>& visited);
  // The open tables whose text is read in a code page their header does not
  // declare.
  void encodings(ImportTables& tables);

 private:
  Notices& notices_;
};

// The text of a field of the current row, or "" when the table lacks the
// field.
std::string fieldTextOrEmpty(const dbase::Table& table, const char* field);

}  // namespace tts
