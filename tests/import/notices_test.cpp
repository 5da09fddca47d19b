// The import's notices on small schools: one case per kind, each naming the
// records (as dBase tools number them) and values it concerns, and what the
// result document holds beside them.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/import/import_fixture.h"

namespace tts::testing {
namespace {

using Lines = std::vector<std::string>;

// "kind TABLE#record field=value [teacher day hour]" per notice.
Lines describe(const Notices& notices) {
  // Each notice becomes one line, e.g. "sin_colocar SOLUC#2 DIA=0 [GAR 0 2]", so a case's expected
  // notices can be compared as plain strings in the order the import records them.
  Lines lines;
  for (const Notice& n : notices.all()) {
    std::string line = std::string(noticeKindName(n.kind)) + " " + n.table + n.list + "#" +
                       std::to_string(n.record) + " " + n.field + "=" + n.value;
    // The bracket appears only when the notice names a teacher or a day; PROFT notices have a
    // teacher but empty day and hour, which gives "[LOP  ]" with two spaces.
    if (!n.teacher.empty() || !n.day.empty())
      line += " [" + n.teacher + " " + n.day + " " + n.hour + "]";
    lines.push_back(line);
  }
  return lines;
}

// One teacher GAR, slots 11, 12 and 21, room A1, group 1A and subject MAT for 1A ESO 1, so
// lesson("GAR", 1, 1) resolves fully; each case changes only what its notice needs.
School baseSchool() {
  School s;
  s.proft = {{"E1", "01/09/2020", "GAR"}};
  s.asignomt = {{"MAT", "M001"}};
  s.diashorast = {{"11", "1", "T11"}, {"12", "1", "T12"}, {"21", "2", "T21"}};
  s.aulat = {{"A1", "D1"}};
  s.grupost = {{"1A", "U1A"}};
  s.asigt = {{"MAT", "1A", "ESO", "1", "M001"}};
  return s;
}

// Room, group, subject, level and course all match baseSchool, and TAREA is blank, so only the
// teacher, day and hour can cause a notice.
SolucRow lesson(const std::string& prof, int dia, int hora) {
  return SolucRow{prof, dia, hora, "", "A1", "1A", "MAT", "ESO", "1"};
}

// change edits a fresh baseSchool; expected holds the describe lines in the import's order.
struct NoticeCase {
  const char* name;
  std::function<void(School&)> change;
  Lines expected;
};

// Record numbers count from 1, so the second SOLUC row is SOLUC#2.
const NoticeCase kCases[] = {
    {"AllFoundGivesNone", [](School& s) { s.soluc = {lesson("GAR", 1, 1)}; }, {}},
    {"UnplacedClass",
     [](School& s) {
       // Day 0 marks the class as unplaced, which is a notice of its own.
       s.soluc = {lesson("GAR", 1, 1), lesson("GAR", 0, 2)};
     },
     {"sin_colocar SOLUC#2 DIA=0 [GAR 0 2]"}},
    {"UnknownTeacher",
     [](School& s) {
       // Teacher codes are matched exactly, so lowercase "gar" is unknown even though GAR exists.
       s.soluc = {lesson("GAR", 1, 1), lesson("\xD1\x41\x4E", 2, 1), lesson("gar", 1, 2)};
     },
     {"profesor_desconocido SOLUC#2 PROF=\xD1\x41N [\xD1\x41N 2 1]",
      "profesor_desconocido SOLUC#3 PROF=gar [gar 1 2]"}},
    {"TeacherWithoutClassesIncludingOnlyUnplacedOnes",
     [](School& s) {
       // LOP has no lessons, and RUI has only an unplaced one, so both are noted as teachers
       // without classes; the SOLUC notice falls between the two PROFT ones.
       s.proft = {{"E1", "F", "GAR"}, {"E2", "F", "LOP"}, {"E3", "F", "RUI"}};
       s.soluc = {lesson("GAR", 1, 1), lesson("RUI", 0, 1)};
     },
     {"profesor_sin_clases PROFT#2 ABREV=LOP [LOP  ]", "sin_colocar SOLUC#2 DIA=0 [RUI 0 1]",
      "profesor_sin_clases PROFT#3 ABREV=RUI [RUI  ]"}},
    {"RepeatedAbbreviationGetsNoClasses",
     [](School& s) {
       // The GAR at record 3 gets only the repeated notice, not a second one for having no
       // classes; the lowercase gar at record 4 is a distinct abbreviation without lessons.
       s.proft = {{"E1", "F", "GAR"}, {"E2", "F", "LOP"}, {"E3", "F", "GAR"}, {"E4", "F", "gar"}};
       s.soluc = {lesson("GAR", 1, 1), lesson("LOP", 1, 2)};
     },
     {"profesor_repetido PROFT#3 ABREV=GAR [GAR  ]",
      "profesor_sin_clases PROFT#4 ABREV=gar [gar  ]"}},
    {"SlotNotFound",
     [](School& s) { s.soluc = {lesson("GAR", 4, 12)}; },
     {"tramo_no_encontrado SOLUC#1 DIA, HORA=412 [GAR 4 12]"}},
    {"RoomNotFoundButNoRoomIsNoNotice",
     [](School& s) {
       // Z9 is unknown and gives a notice, while an empty room gives none.
       s.soluc = {lesson("GAR", 1, 1), lesson("GAR", 1, 2), lesson("GAR", 2, 1)};
       s.soluc[1].aula = "Z9";
       s.soluc[2].aula = "";
     },
     {"aula_no_encontrada SOLUC#2 AULA=Z9 [GAR 1 2]"}},
    {"GroupNotFoundButNoGroupIsNoNotice",
     [](School& s) {
       // An empty group gives no notice; only the unknown 3C does.
       s.soluc = {lesson("GAR", 1, 1), lesson("GAR", 1, 2)};
       s.soluc[0].codgrupo = "";
       s.soluc[1].codgrupo = "3C";
     },
     {"grupo_no_encontrado SOLUC#2 CODGRUPO=3C [GAR 1 2]"}},
    {"SubjectWithoutCode",
     [](School& s) {
       // XX has no ASIGT row, so no subject code is found.
       s.soluc = {lesson("GAR", 1, 1)};
       s.soluc[0].asig = "XX";
     },
     {"materia_sin_codigo SOLUC#1 ASIG=XX [GAR 1 1]"}},
    {"ControlCharacterInTeacherAndClassValues",
     [](School& s) {
       // A control character in a teacher field is noted against PROFT, while one in the room's
       // DEPCENTRO is noted against the SOLUC row that used the room.
       s.proft[0].xEmpleado = "E\x01";
       s.aulat[0].depcentro = "D\x1F";
       s.soluc = {lesson("GAR", 1, 1)};
     },
     {"caracter_omitido PROFT#1 X_EMPLEADO=E\x01 [GAR  ]",
      "caracter_omitido SOLUC#1 X_DEPCENTRO=D\x1F [GAR 1 1]"}},
    {"TabLineFeedAndReturnAreKept",
     [](School& s) {
       // A tab is kept in the written value, so no notice is expected.
       s.aulat[0].depcentro = "D\t1";
       s.soluc = {lesson("GAR", 1, 1)};
     },
     {}},
};

class ImportNoticeCases : public ::testing::TestWithParam<NoticeCase>, public ImportFixture {};

// Every case runs once per strategy on a freshly built school, since run rewrites the tables and
// import clears the notices each time.
TEST_P(ImportNoticeCases, NotesWhatTheWalkLeavesOutOrDoesNotFind) {
  for (const Strategy& strategy : kStrategies) {
    School s = baseSchool();
    GetParam().change(s);
    run(s, strategy.make);
    EXPECT_EQ(describe(notices), GetParam().expected) << strategy.name;
  }
}

// Each instance takes the case's name, so a failure names the kind directly.
INSTANTIATE_TEST_SUITE_P(Kinds, ImportNoticeCases, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<NoticeCase>& c) {
                           return std::string(c.param.name);
                         });

class ImportNotices : public ::testing::Test, public ImportFixture {};

// Record 0 (the first GAR lesson) is marked deleted; XYZ is still reported as SOLUC#3, not #2.
TEST_F(ImportNotices, RecordNumbersCountDeletedRecords) {
  School s = baseSchool();
  s.soluc = {lesson("GAR", 1, 1), lesson("GAR", 1, 2), lesson("XYZ", 0, 3)};
  s.writeTables(qtemp.path());
  markDeleted(tableFile(qtemp.path(), "SOLUC"), 0);
  docs.write("horario.xml", document);
  import();
  EXPECT_EQ(describe(notices), (Lines{"profesor_desconocido SOLUC#3 PROF=XYZ [XYZ 0 3]"}));
}

// One abbreviation given twice: the second teacher passes to the result
// without classes, and the notice names both (by record and abbreviation; the
// name too where PROFT has NOMBRE).
TEST_F(ImportNotices, ARepeatedAbbreviationNamesBothTeachers) {
  // Both lessons go to the first MAR, which gives 2 activities; the second teacher only appears as
  // the last result line, with no activities after it.
  School s = baseSchool();
  s.proft = {{"E1", "F1", "MAR"}, {"E2", "F2", "MAR"}};
  s.soluc = {lesson("MAR", 1, 1), lesson("MAR", 1, 2)};
  const Lines result = run(s, makeIndexedLookups);
  EXPECT_EQ(summary.activities, 2u);
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices.all()[0].text,
            "El profesor tiene la abreviatura del registro 1 de PROFT, MAR: sus clases son de "
            "ese profesor, y este pasa al resultado sin actividades");
  EXPECT_EQ(result.back(), "EMPLEADO_2 E2|F2");
}

// A class is named by its teacher and its lesson. Without NOMBRE in PROFT
// the teacher is its ABREV alone; without the times in DIASHORAST or the
// names in ASIGNOMT the lesson gives the hour and the subject by number and
// code. A value that lost a control character keeps it beside the written one.
TEST_F(ImportNotices, AClassIsNamedByItsTeacherAndItsLesson) {
  // The unplaced lesson has an empty room, so its lesson text names no room and it has no original
  // or written value; the placed one reports D\x01 as written D.
  School s = baseSchool();
  s.aulat[0].depcentro = "D\x01";
  s.soluc = {lesson("GAR", 0, 2), lesson("GAR", 1, 2)};
  s.soluc[0].aula = "";
  run(s, makeIndexedLookups);
  Lines lines;
  for (const Notice& n : notices.all()) {
    lines.push_back(std::string(noticeKindName(n.kind)) + " " + n.about + " (" + n.aboutCode +
                    ") " + n.lesson + " | " + n.originalUtf8 + " -> " + n.written);
  }
  EXPECT_EQ(lines, (Lines{"sin_colocar Clase (GAR) sin colocar, grupo 1A, materia MAT |  -> ",
                          "caracter_omitido Clase (GAR) lunes hora 2, grupo 1A, materia MAT, aula "
                          "A1 | D\x01 -> D"}));
}

// Five notices are expected: room Z9, day 0, slot 55, teacher NN and LOP without classes.
TEST_F(ImportNotices, TheResultIsTheSameWithOrWithoutACollector) {
  School s = baseSchool();
  s.proft.push_back({"E2", "F", "LOP"});
  s.soluc = {lesson("GAR", 1, 1), lesson("GAR", 0, 2), lesson("GAR", 5, 5), lesson("NN", 1, 1)};
  s.soluc[0].aula = "Z9";
  const Lines withNotices = run(s, makeIndexedLookups, true);
  EXPECT_EQ(notices.size(), 5u);
  std::unique_ptr<xml::Document> doc;
  // A second import without a strategy or a notice collector overwrites the result, and it must
  // match byte for byte.
  ImportarSolucion(doc, docPath, qtemp.path());
  EXPECT_EQ(resultLines(resultPath, true), withNotices);
}

}  // namespace
}  // namespace tts::testing
