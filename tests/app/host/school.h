// The small school the scenarios use: an interchange document in
// C:\QTEMP\scolvia and a timetable solution SOLUC in C:\QTEMP.
#pragma once

#include <string>

namespace tts::e2e {

inline constexpr char kQtemp[] = "C:\\QTEMP";
inline constexpr char kSchool[] = "C:\\QTEMP\\scolvia\\escuela.xml";
inline constexpr char kBroken[] = "C:\\QTEMP\\scolvia\\rota.xml";
// The same school with its PROFESORES list empty.
inline constexpr char kNoTeachers[] = "C:\\QTEMP\\scolvia\\sinprofesores.xml";
inline constexpr char kResult[] = "C:\\QTEMP\\scolvia\\ResultadoTempaxescuela.xml";
inline constexpr char kImportReport[] = "C:\\QTEMP\\scolvia\\InformeImportacionescuela.html";

// Creates C:\QTEMP\scolvia and writes the school's document (kSchool) and a
// document that is not well-formed (kBroken) and the school without teachers
// (kNoTeachers); removes the timetable tables,
// SOLUC, the result document and the import's report of earlier scenarios.
void prepareSchool();

// Writes the six timetable tables from the school's document with the core's
// own export (start 08:00) and a SOLUC with one class of the one teacher.
void prepareTimetable();

// Adds to SOLUC two classes the import leaves out: one of the teacher that
// the generator did not place (day 0), one of a teacher PROFT does not have.
void addClassesLeftOut();

}  // namespace tts::e2e
