// The timetable generator's solution table SOLUC, for the tests, the benchmark
// and the examples: its fields as the generator writes them, and a writer of
// its rows through our table service. Texts are the system's ANSI text. Every
// failure of the table service passes on.
#pragma once

#include <string>
#include <vector>

#include "dbase/fields.h"

namespace tts::kit {

// One row of SOLUC: the teacher, the day (0: left unplaced) and hour, and
// what the class is.
struct SolucRow {
  std::string prof;
  int dia = 0, hora = 0;
  std::string tarea, aula, codgrupo, asig, nivel, curso;
};

// SOLUC's fields, in the generator's order.
const std::vector<dbase::FieldDef>& solucFields();

// Creates SOLUC.DBF in `folder` (replacing it) with these rows.
void writeSoluc(const std::string& folder, const std::vector<SolucRow>& rows);

// Appends these rows to the SOLUC.DBF already in `folder`.
void appendSoluc(const std::string& folder, const std::vector<SolucRow>& rows);

}  // namespace tts::kit
