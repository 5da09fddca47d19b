// The export's notices on small documents: one case per kind, each naming the
// list, the record's position in it (from 1), the table's field and the
// value, while the tables hold what they always held.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/export/export_fixture.h"

namespace tts::testing {
namespace {

using Lines = std::vector<std::string>;

// "kind LIST#record field=value" per notice; the lists a small document
// lacks are left to their own case (`lista_ausente`) unless `missing`.
Lines describe(const Notices& notices, bool missing = false) {
  Lines lines;
  for (const Notice& n : notices.all()) {
    if (n.kind == NoticeKind::ListaAusente && !missing)
      continue;
    lines.push_back(std::string(noticeKindName(n.kind)) + " " + n.table + n.list + "#" +
                    std::to_string(n.record) + " " + n.field + "=" + n.value);
  }
  return lines;
}

// A value the ANSI code page lacks (GREEK CAPITAL LETTER OMEGA), as the
// document carries it.
const std::string kOmega = "<salida>&#937;mega</salida>";

struct ExportCase {
  const char* name;
  std::vector<std::string> lists;
  Lines expected;
};

const ExportCase kCases[] = {
    {"NothingToSay",
     {list("MATERIAS", {record({"M1", "MAT", "MATE", "Matem\xE1ticas"})}),
      list("PROFESORES", {record({"E1", "F1",
                                  "Garc\xED"
                                  "a",
                                  "GAR"})})},
     {}},
    {"RecordsOfFewerThanTwoValues",
     {list("MATERIAS", {record({"M1", "MAT", "", ""}), record({"M2"}), rawRecord({})}),
      list("AULAS", {record({"D1"})}), list("GRUPOS", {record({"U1"})}),
      list("PROFESORES", {record({"E1"})}), list("ASIGNATURAS", {record({"MAT"})})},
     {"registro_omitido MATERIAS#2 =M2", "registro_omitido MATERIAS#3 =",
      "registro_omitido PROFESORES#1 =E1", "registro_omitido AULAS#1 =D1",
      "registro_omitido GRUPOS#1 =U1", "registro_omitido ASIGNATURAS#1 =MAT"}},
    {"SubjectCodeDifferingOnlyInLetterCase",
     {list("MATERIAS", {record({"M1", "mat", "", ""}), record({"M2", "LEN", "", ""}),
                        record({"M3", "MAT", "", ""}), record({"M4", "Mat", "", ""})})},
     {"codigo_repetido MATERIAS#3 COD=MAT", "codigo_repetido MATERIAS#4 COD=Mat"}},
    {"ValuesLongerThanTheirFields",
     {list("PROFESORES", {record({"E1", "F1", "Ana", "ABCDEFGHIJKL"})}),
      list("GRUPOS", {record({"U1", "1A", "MT", "ESO", "1", "A"})})},
     {"valor_recortado PROFESORES#1 ABREV=ABCDEFGHIJKL", "valor_recortado GRUPOS#1 TURNO=MT"}},
    {"CharactersOutsideTheCodePage",
     {list("AULAS", {rawRecord({salida("D1"), salida("A1"), kOmega, salida("")})}),
      list("MATERIAS", {rawRecord({salida("M1"), kOmega, salida(""), salida("")})})},
     {"caracter_sustituido MATERIAS#1 COD=?mega", "caracter_sustituido AULAS#1 NOMBRE=?mega"}},
    {"TimeSlotValuesByName",
     {list("TRAMOS", {tramo("L1", "55", "T-L1-0123456789")})},
     {"valor_recortado TRAMOS#1 CODDIHO=T-L1-0123456789"}},
};

class ExportNoticeCases : public ::testing::WithParamInterface<ExportCase>, public ExportTest {};

TEST_P(ExportNoticeCases, NotesWhatTheTablesCannotTakeAsGiven) {
  exportDocument(interchange(GetParam().lists));
  EXPECT_EQ(describe(notices), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ExportNoticeCases, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ExportCase>& c) {
                           return std::string(c.param.name);
                         });

using ExportNotices = ExportTest;

TEST_F(ExportNotices, TablesHoldWhatTheyAlwaysHeld) {
  exportDocument(interchange(
      {list("PROFESORES", {record({"E1", "F1", "Ana", "ABCDEFGHIJKL"})}),
       list("MATERIAS", {record({"M1", "mat", "", ""}), record({"M2", "MAT", "", ""})}),
       list("AULAS", {}), list("GRUPOS", {}), list("ASIGNATURAS", {}), list("TRAMOS", {})}));
  EXPECT_EQ(table("PROFT").column("ABREV"), (std::vector<std::string>{"ABCDEFGHIJ"}));
  EXPECT_EQ(table("ASIGNOMT").column("COD"), (std::vector<std::string>{"mat"}));
  ASSERT_EQ(notices.size(), 2u);
  EXPECT_EQ(notices.all()[1].text,
            "El valor tiene 12 caracteres y el campo ABREV de la tabla PROFT admite 10: se "
            "escribe \"ABCDEFGHIJ\"");
  EXPECT_EQ(notices.all()[0].text,
            "El c\xF3"
            "digo \"MAT\" repite el del registro 1 (\"mat\"): la materia no se "
            "escribe en la tabla ASIGNOMT");
}

// Each notice names its record as the school knows it (by name, and code),
// and a value the tables could not take as given keeps the document's own
// text beside what was written: a character the code page lacks stays in the
// UTF-8 original.
TEST_F(ExportNotices, NameTheRecordAndKeepTheDocumentsValueBesideTheWrittenOne) {
  exportDocument(interchange(
      {list("PROFESORES", {record({"E1", "F1",
                                   "In\xE9s Mart\xEDn S\xE1"
                                   "ez",
                                   "ROSALIACASTRO"})}),
       list("AULAS", {rawRecord({salida("D1"), salida("A1"), kOmega, salida("")})}),
       list("GRUPOS", {record({"U1", "1A", "MT", "ESO", "1", "A"})}),
       list("ASIGNATURAS", {record({"MAT", "9Z", "", "M", "ESO", "1", "A", "60", "0101"})}),
       list("TRAMOS", {tramo("L1", "55", "T-L1-0123456789")})}));
  Lines lines;
  for (const Notice& n : notices.all()) {
    if (n.kind != NoticeKind::ListaAusente)
      lines.push_back(std::string(noticeKindName(n.kind)) + " " + n.about + " (" + n.aboutCode +
                      ") " + n.originalUtf8 + " -> " + n.written);
  }
  EXPECT_EQ(lines, (Lines{"valor_recortado Profesor In\xE9s Mart\xEDn S\xE1"
                          "ez (ROSALIACASTRO) ROSALIACASTRO -> ROSALIACAS",
                          "caracter_sustituido Aula ?mega (A1) \xCE\xA9mega -> ?mega",
                          "valor_recortado Grupo 1 ESO A (1A) MT -> M",
                          "referencia_desconocida Asignatura MAT del grupo 9Z (0101)  -> ",
                          "referencia_desconocida Asignatura MAT del grupo 9Z (0101)  -> ",
                          "valor_recortado Tramo L1 (T-L1-0123456789) T-L1-0123456789 -> "
                          "T-L1-01234"}));
}

}  // namespace
}  // namespace tts::testing
