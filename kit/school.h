// A school as the tests, the benchmark and the examples make it, on both sides
// of the system: what the administration system sends (the interchange
// document: its inputs and lists) and what the timetable generator leaves in
// its working folder (the six tables the export writes, reduced to the fields
// the import reads, and the solution SOLUC). Texts are the system's ANSI text;
// the document is written as UTF-8. Every failure of the table and file
// services passes on.
#pragma once

#include <string>
#include <vector>

#include "dbase/fields.h"
#include "kit/document.h"
#include "kit/soluc.h"

namespace tts::kit {

struct Teacher {  // PROFT
  std::string xEmpleado, fTomapos, abrev;
};
struct Subject {  // ASIGNOMT
  std::string cod, materia;
};
struct TimeSlot {  // DIASHORAST
  std::string diho, dia, coddiho;
};
struct Room {  // AULAT
  std::string abrev, depcentro;
};
struct Group {  // GRUPOST
  std::string abrev, unidad;
};
struct Assignment {  // ASIGT
  std::string casig, cgrup, nivel, curso, materia;
};

struct School {
  // The interchange document.
  std::string comment;          // before the root; "" for none
  std::vector<Value> entradas;  // ENTRADAS
  std::string centre;           // D_CENTRO of a first list CENTRO; "" for none
  std::vector<List> lists;      // MATERIAS ... TRAMOS, in the document's order

  // The timetable generator's tables.
  std::vector<Teacher> proft;
  std::vector<SolucRow> soluc;
  std::vector<Subject> asignomt;
  std::vector<TimeSlot> diashorast;
  std::vector<Room> aulat;
  std::vector<Group> grupost;
  std::vector<Assignment> asigt;

  // The interchange document as UTF-8 bytes, laid out as the administration
  // system writes it (or as `layout` says).
  std::string document(Layout layout = kIndented) const;
  // Writes document() to `path`, replacing it.
  void writeDocument(const std::string& path) const;
  // Writes the seven tables into `folder`, replacing them.
  void writeTables(const std::string& folder) const;
};

// One table: its fields and its rows, one text per field ("" leaves a field
// unset; integer fields take decimal text).
void writeTable(const std::string& folder, const std::string& name,
                const std::vector<dbase::FieldDef>& fields,
                const std::vector<std::vector<std::string>>& rows);

// The layouts of the seven tables (SOLUC's as the generator writes it).
std::vector<dbase::FieldDef> layoutOf(const std::string& table);

// The data file of table `name` in `folder`.
std::string tableFile(const std::string& folder, const std::string& name);

}  // namespace tts::kit
