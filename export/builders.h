// The six table builders of the export, each turning one list of the
// interchange document (read into `lists`) into one table written into
// `folder`.
//
// Each creates its table anew (fields in their fixed order), walks its list in
// document order and appends one row per usable record; it returns the number
// of rows written. A record that the two-value rule keeps but that lacks a
// position its builder reads ends the export with Record's message naming the
// list, the record and the position. Every error passes on. What a builder
// passes over, merges, cuts or replaces goes into `notices`.
#pragma once

#include <cstddef>
#include <string>

#include "export/code_check.h"
#include "export/export_run.h"
#include "interchange/notices.h"
#include "interchange/records.h"

namespace tts::exporting {

// ASIGNOMT from MATERIAS; the first record of each code wins (letter case
// ignored).
size_t exportarMaterias(const Lists& lists, const std::string& folder, Notices& notices);
// PROFT from PROFESORES.
size_t exportarProfesores(const Lists& lists, const std::string& folder, Notices& notices);
// AULAT from AULAS.
size_t exportarAulas(const Lists& lists, const std::string& folder, Notices& notices);
// GRUPOST from GRUPOS.
size_t exportarGrupos(const Lists& lists, const std::string& folder, Notices& notices);
// ASIGT from ASIGNATURAS; task codes come from the ASIGNOMT in `folder`.
// Each assignment written is handed to `codes`, when given.
size_t exportarAsignaturas(const Lists& lists, const std::string& folder, Notices& notices,
                           CodeCheck* codes = nullptr);
// DIASHORAST from TRAMOS, asking `dialog` for the start of the first
// class.
size_t exportarTramos(const Lists& lists, const std::string& folder, const StartTimeDialog& dialog,
                      Notices& notices);

}  // namespace tts::exporting
