// Fixtures of the import tests: a small school of the kit, a small
// interchange document, and the result document read back.
#pragma once

#include <string>
#include <vector>

#include "kit/school.h"

namespace tts::testing {

// The school model and the tables' writer of the kit.
using kit::Assignment;
using kit::Group;
using kit::layoutOf;
using kit::Room;
using kit::School;
using kit::SolucRow;
using kit::Subject;
using kit::tableFile;
using kit::Teacher;
using kit::TimeSlot;
using kit::writeTable;

// Two teachers with a class each, every code of them found in the tables:
// GAR's class has no task, LUZ's the task GUA.
School twoTeacherSchool();

// A small interchange document (UTF-8) whose SALIDAS holds one list.
std::string sampleDocument();

// The output section of a result document (the root's last SALIDAS), one
// line per element: "ERROR 0|Servicio finalizado Correctamente", then
// "EMPLEADO_1 X|F" for a teacher list (its values joined by "|") followed by
// "ACTIVIDAD_1 a|b|c|d|e|f" for each of its activity lists. With `withNames`
// every value is written as "dato=text". Texts come back as ANSI.
std::vector<std::string> resultLines(const std::string& resultFile, bool withNames = false);

// Flips the deleted flag of record `index` (from 0) of a table file.
void markDeleted(const std::string& dbfPath, size_t index);

}  // namespace tts::testing
