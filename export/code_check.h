// The codes by which the timetable generator and the import link the six
// tables, checked as the builders write them.
//
// Teachers, rooms and groups are known by their ABREV, subjects by their COD,
// all cut to the field's ten characters. The solution names a class's teacher,
// room and group by those codes, and its subject by the assignment's CASIG,
// which is a COD of ASIGNOMT. So two rows of one table whose codes are the same
// as written (letter case ignored, as the generator compares subject codes)
// are one to the generator; a row without a code cannot be named; and an
// assignment whose group (CGRUP) or room (CAULA), when it has one, or whose
// subject (CASIG) is no code of its table plans a class of something that
// does not exist (compared exactly, as the import looks them up; a duty has
// no group and often no room, so an empty one names nothing). Collecting these
// notices changes nothing that is written. Throws Error as Record::value
// does, which the builders have already checked.
#pragma once

#include <memory>
#include <string_view>

#include "interchange/notices.h"
#include "interchange/records.h"

namespace tts::exporting {

// Notes `codigo_duplicado`, `codigo_vacio` and `referencia_desconocida` for
// the lists MATERIAS, PROFESORES, AULAS, GRUPOS and ASIGNATURAS. Made on the
// lists before ASIGT is written (which checks the four others); ASIGT's
// builder then hands it each assignment's codes as it writes them, values
// read once for both.
class CodeCheck {
 public:
  explicit CodeCheck(const Lists& lists);
  ~CodeCheck();
  CodeCheck(const CodeCheck&) = delete;
  CodeCheck& operator=(const CodeCheck&) = delete;

  // An assignment of ASIGNATURAS written with these values of the record
  // (its subject, group and room, as Record::valueView gives them).
  void assignment(const Record& record, std::string_view subject, std::string_view group,
                  std::string_view room);
  // Adds what was noted to `notices`: the four lists' notices, then the
  // assignments', each in the order of their records.
  void noteInto(Notices& notices);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace tts::exporting
