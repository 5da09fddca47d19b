// What an export means for the school, beyond the bytes of its tables: a
// document that is no interchange document is refused with the working folder
// untouched, a list the document lacks is told, and codes the timetable
// generator would confuse are told, each naming both records.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "interchange/result.h"
#include "system/files.h"
#include "system/text.h"
#include "tests/export/export_fixture.h"

namespace tts::testing {
namespace {

using Lines = std::vector<std::string>;

// "kind LIST#record field=value" per notice of the given kinds.
Lines describe(const Notices& notices, const std::vector<NoticeKind>& kinds) {
  // Keeps the notices in their own order and filters them by kind. A notice without a field still
  // prints: a missing list gives "lista_ausente PROFESORES#0 =".
  Lines lines;
  for (const Notice& n : notices.all()) {
    if (std::find(kinds.begin(), kinds.end(), n.kind) == kinds.end())
      continue;
    lines.push_back(std::string(noticeKindName(n.kind)) + " " + n.list + "#" +
                    std::to_string(n.record) + " " + n.field + "=" + n.value);
  }
  return lines;
}

// ConfusedCodes compares only these kinds. The missing-list notices for the lists each case leaves
// out are not among them, so the expected lines stay short.
const std::vector<NoticeKind> kCodeKinds = {NoticeKind::CodigoDuplicado, NoticeKind::CodigoVacio,
                                            NoticeKind::ReferenciaDesconocida};

// Builds the whole refusal message for a document read from path, with the path passed through
// files::pathForMessage.
std::string refusal(const std::string& path, const std::string& reason) {
  return "El archivo '" + files::pathForMessage(path) +
         "' no es un documento de intercambio de Scolvia: " + reason +
         ". No se ha cambiado ninguna tabla";
}

// Used both when the root is SERVICIO but none of the six lists is found and when list names
// differ only in letter case, so list names must match exactly.
const char* const kNoLists =
    "no tiene ninguna de las listas MATERIAS, PROFESORES, AULAS, GRUPOS, ASIGNATURAS y TRAMOS";

struct RefusedCase {
  const char* name;
  std::string document;  // ANSI
  std::string reason;
};

// Two cases fail on the root element and three on missing lists. In ListsUnderAnotherRoot a real
// MATERIAS list does not help: the root reason is the one given.
const RefusedCase kRefused[] = {
    {"AnHtmlPage", "<?xml version=\"1.0\"?><html><body><p>Horario</p></body></html>",
     "su elemento principal es <html>, no <SERVICIO>"},
    {"ListsUnderAnotherRoot",
     "<?xml version=\"1.0\"?><OTRO><SALIDAS>" + list("MATERIAS", {record({"M", "C", "L", "N"})}) +
         "</SALIDAS></OTRO>",
     "su elemento principal es <OTRO>, no <SERVICIO>"},
    {"AnEmptyServicio", "<?xml version=\"1.0\"?><SERVICIO/>", kNoLists},
    {"NoListButSalidas", interchange({}), kNoLists},
    {"ListsInAnotherLetterCase",
     interchange({list("materias", {record({"M", "C", "L", "N"})}), list("Profesores", {})}),
     kNoLists},
};

// Each case gets its own docs and qtemp folders from ExportTest.
class RefusedDocuments : public ::testing::WithParamInterface<RefusedCase>, public ExportTest {};

// Both ways of reading the lists (the tool's, straight from the file; the
// window's, from the loaded document) refuse it the same, and the working
// folder with an earlier export's tables stays as it was, lock included.
TEST_P(RefusedDocuments, AreRefusedBeforeAnythingChanges) {
  // An earlier export fills the working folder first. The final snapshot check then shows that a
  // refusal leaves existing tables untouched, which is more than showing that it created nothing.
  exportDocument(emptyLists());
  const auto before = snapshot(qtemp.path());
  const std::string path = docs.write("otro.xml", utf8FromAnsi(GetParam().document));
  const std::string expected = refusal(path, GetParam().reason);
  auto answer = [] { return std::string("08:00"); };
  // The trailing path names the document in the message. Without it, the message says "El
  // documento" instead, as WithoutItsPathTheMessageSaysTheDocument checks.
  EXPECT_THROW_MSG(runExport(readExportLists(path), qtemp.path(), answer, nullptr, path), expected);
  auto doc = loadDocument(path);
  // The same file, loaded as XML and read through exportListsOf, must give an identical message.
  EXPECT_THROW_MSG(runExport(exportListsOf(*doc), qtemp.path(), answer, nullptr, path), expected);
  EXPECT_EQ(snapshot(qtemp.path()), before);
}

INSTANTIATE_TEST_SUITE_P(Meaning, RefusedDocuments, ::testing::ValuesIn(kRefused),
                         [](const ::testing::TestParamInfo<RefusedCase>& c) {
                           return std::string(c.param.name);
                         });

using InterchangeDocument = ExportTest;

// What the import writes beside the document it read: a SERVICIO whose
// SALIDAS holds the teachers' lists instead of the six.
TEST_F(InterchangeDocument, OurResultDocumentIsRefused) {
  // The teachers' list only makes chosen a readable document. The steps below build and save an
  // import result for it with one employee.
  const std::string chosen =
      docs.write("escuela.xml", utf8FromAnsi(interchange({list("PROFESORES", {})})));
  std::unique_ptr<xml::Document> result;
  const xml::NodePtr output = IniciarResultado(result, chosen);
  AgregarEmpleado(*result, output, 1, "E1", "2020-09-01");
  GuardarResultado(*result, chosen);
  const std::string path = resultPath(chosen);
  EXPECT_THROW_MSG(
      runExport(
          readExportLists(path), qtemp.path(), [] { return std::string("08:00"); }, nullptr, path),
      refusal(path, kNoLists));
  // qtemp started empty here, so an empty snapshot shows the refusal created nothing.
  EXPECT_TRUE(snapshot(qtemp.path()).empty());
}

TEST_F(InterchangeDocument, WithoutItsPathTheMessageSaysTheDocument) {
  // load writes escuela.xml, but no path is passed to runExport, so the message names no file.
  auto doc = load("<?xml version=\"1.0\"?><SERVICIO/>");
  EXPECT_THROW_MSG(
      runExport(exportListsOf(*doc), qtemp.path(), [] { return std::string("08:00"); }),
      std::string("El documento no es un documento de intercambio de Scolvia: ") + kNoLists +
          ". No se ha cambiado ninguna tabla");
}

TEST_F(InterchangeDocument, EachListItLacksIsToldAndItsTableLeftEmpty) {
  // Only MATERIAS and TRAMOS are present. Each of the other four lists is told once, in the order
  // checked below, and the two present lists raise no such notice.
  exportDocument(interchange(
      {list("MATERIAS", {record({"M1", "MAT", "MATE", "Mates"})}), list("TRAMOS", {})}));
  EXPECT_EQ(describe(notices, {NoticeKind::ListaAusente}),
            (Lines{"lista_ausente PROFESORES#0 =", "lista_ausente AULAS#0 =",
                   "lista_ausente GRUPOS#0 =", "lista_ausente ASIGNATURAS#0 ="}));
  // Checking the first notice of any kind also shows that nothing is told before the missing
  // PROFESORES list.
  EXPECT_EQ(notices.all()[0].text,
            "El documento no tiene la lista PROFESORES: la tabla PROFT queda vac\xED"
            "a");
  EXPECT_TRUE(table("PROFT").rows.empty());
  // PROFT is written empty, while ASIGNOMT takes the MATERIAS record's second value as its COD.
  EXPECT_EQ(table("ASIGNOMT").column("COD"), (std::vector<std::string>{"MAT"}));
}

struct CodesCase {
  const char* name;
  std::vector<std::string> lists;
  Lines expected;
};

// MATERIAS: MATERIA, COD, CODLARGO, NOMBRE. PROFESORES: X_EMPLEADO,
// F_TOMAPOS, NOMBRE, ABREV. AULAS: DEPCENTRO, ABREV, NOMBRE, EDIFICIO.
// GRUPOS: UNIDAD, ABREV, TURNO, NIVEL, CURSO, GRUPO. ASIGNATURAS: CASIG,
// CGRUP, CAULA, TURNO, NIVEL, CURSO, GRUPO, minutes, MATERIA.
const std::vector<std::string> kLinked = {
    list("MATERIAS", {record({"MAT", "MAT1", "", "Matem\xE1ticas"})}),
    list("AULAS", {record({"D1", "A1", "Aula 1", ""})}),
    list("GRUPOS", {record({"U1", "1A", "M", "ESO", "1", "A"})})};

// Copies kLinked, so each case gets its own vector with the assignments appended last.
std::vector<std::string> linkedWith(const std::string& assignments) {
  std::vector<std::string> lists = kLinked;
  lists.push_back(assignments);
  return lists;
}

// Record numbers count from 1, and each clash is told on the later record only. In the rooms case
// an empty ABREV falls back to DEPCENTRO D1, so record 2's ABREV D1 is the duplicate. PROFESORA-2
// and profesora- clash once codes are cut or compared regardless of letter case. Empty codes are
// each told as empty, never as duplicates of one another. References match in exact case, so mat1
// does not find MAT1, and an empty CAULA is never told.
const CodesCase kCodes[] = {
    {"TeachersSharingAnAbbreviation",
     {list("PROFESORES",
           {record({"E1", "F1",
                    "Mar\xED"
                    "a Ruiz",
                    "MAR"}),
            record({"E2", "F2", "Ana Gil", "AGI"}), record({"E3", "F3", "Marcos Alonso", "MAR"})})},
     {"codigo_duplicado PROFESORES#3 ABREV=MAR"}},
    {"AbbreviationsAlikeOnceCutOrButForLetterCase",
     {list("PROFESORES",
           {record({"E1", "F1", "Ana", "PROFESORA-1"}), record({"E2", "F2", "Eva", "PROFESORA-2"}),
            record({"E3", "F3", "Luis", "profesora-"})})},
     {"codigo_duplicado PROFESORES#2 ABREV=PROFESORA-2",
      "codigo_duplicado PROFESORES#3 ABREV=profesora-"}},
    {"RoomsByTheirCentreCodeWhenWithoutAbbreviation",
     {list("AULAS", {record({"D1", "", "Aula 1", ""}), record({"D2", "D1", "Aula 2", ""}),
                     record({"D3", "A3", "Aula 3", ""})})},
     {"codigo_duplicado AULAS#2 ABREV=D1"}},
    {"GroupsAndSubjectsCutAlike",
     {list("GRUPOS", {record({"U1", "1A", "M", "ESO", "1", "A"}),
                      record({"U2", "1A", "T", "ESO", "1", "A"})}),
      list("MATERIAS",
           {record({"M1", "LENGUA-CAS1", "", ""}), record({"M2", "LENGUA-CAS2", "", ""})})},
     {"codigo_duplicado MATERIAS#2 COD=LENGUA-CAS2", "codigo_duplicado GRUPOS#2 ABREV=1A"}},
    {"EmptyCodes",
     {list("PROFESORES", {record({"E1", "F1", "Ana", ""}), record({"E2", "F2", "Eva", ""})}),
      list("GRUPOS", {record({"U1", "", "M", "ESO", "1", "A"})}),
      list("AULAS", {record({"", "", "Patio", ""})})},
     {"codigo_vacio PROFESORES#1 ABREV=", "codigo_vacio PROFESORES#2 ABREV=",
      "codigo_vacio AULAS#1 ABREV=", "codigo_vacio GRUPOS#1 ABREV="}},
    {"AssignmentsOfWhatTheTablesHave",
     linkedWith(
         list("ASIGNATURAS", {record({"MAT1", "1A", "A1", "M", "ESO", "1", "A", "60", "MAT"}),
                              record({"MAT1", "1A", "", "M", "ESO", "1", "A", "60", "MAT"})})),
     {}},
    {"AssignmentsOfWhatTheTablesLack",
     linkedWith(
         list("ASIGNATURAS", {record({"FIS1", "1A", "A1", "M", "ESO", "1", "A", "60", "FIS"}),
                              record({"MAT1", "2B", "A9", "M", "ESO", "1", "A", "60", "MAT"}),
                              record({"mat1", "1a", "a1", "M", "ESO", "1", "A", "60", "MAT"}),
                              record({"", "", "", "M", "ESO", "1", "A", "60", "MAT"})})),
     {"referencia_desconocida ASIGNATURAS#1 CASIG=FIS1",
      "referencia_desconocida ASIGNATURAS#2 CGRUP=2B",
      "referencia_desconocida ASIGNATURAS#2 CAULA=A9",
      "referencia_desconocida ASIGNATURAS#3 CASIG=mat1",
      "referencia_desconocida ASIGNATURAS#3 CGRUP=1a",
      "referencia_desconocida ASIGNATURAS#3 CAULA=a1", "codigo_vacio ASIGNATURAS#4 CASIG="}},
};

class ConfusedCodes : public ::testing::WithParamInterface<CodesCase>, public ExportTest {};

TEST_P(ConfusedCodes, AreToldWithoutChangingTheTables) {
  // Lists a case leaves out are told as missing, and those notices fall outside kCodeKinds.
  exportDocument(interchange(GetParam().lists));
  // The order follows the export's tables, not the document: in GroupsAndSubjectsCutAlike, GRUPOS
  // comes first in the document yet its notice comes second. An assignment whose codes are all
  // empty is told once, for CASIG.
  EXPECT_EQ(describe(notices, kCodeKinds), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Meaning, ConfusedCodes, ::testing::ValuesIn(kCodes),
                         [](const ::testing::TestParamInfo<CodesCase>& c) {
                           return std::string(c.param.name);
                         });

using CodeNotices = ExportTest;

TEST_F(CodeNotices, NameBothRecordsByCodeAndName) {
  // MARIA-RUIZ-1 is cut to MARIA-RUIZ, so record 2's MARIA-RUIZ clashes with it. Record 3 has both
  // its name and its code empty.
  exportDocument(interchange(
      {list("PROFESORES",
            {record({"E1", "F1",
                     "Mar\xED"
                     "a Ruiz",
                     "MARIA-RUIZ-1"}),
             record({"E2", "F2", "Marcos Alonso", "MARIA-RUIZ"}), record({"E3", "F3", "", ""})}),
       list("ASIGNATURAS", {record({"FIS1", "1A", "", "M", "ESO", "1", "A", "60", "FIS"})})}));
  // Drops the missing-list and cut-value notices, so only the duplicate, empty-code and reference
  // texts remain, in notice order.
  const Lines texts = [&] {
    Lines all;
    for (const Notice& n : notices.all()) {
      if (n.kind != NoticeKind::ListaAusente && n.kind != NoticeKind::ValorRecortado)
        all.push_back(n.text);
    }
    return all;
  }();
  // The duplicate text names both records by code and name, and shows the cut value in full. The
  // assignment yields one text for its unknown subject and one for its unknown group, and none for
  // its empty CAULA.
  EXPECT_EQ(texts, (Lines{"La tabla PROFT recibe el c\xF3"
                          "digo \"MARIA-RUIZ\", Marcos Alonso, que es el del registro 1: "
                          "\"MARIA-RUIZ\" (\"MARIA-RUIZ-1\" recortado), Mar\xED"
                          "a Ruiz. Tempaxin "
                          "confundir\xED"
                          "a las dos filas",
                          "La fila se escribe en la tabla PROFT con el campo ABREV vac\xEDo: nada "
                          "puede nombrarla",
                          "La asignatura \"FIS1\" del grupo \"1A\" (materia \"FIS\") nombra la "
                          "materia \"FIS1\", que no est\xE1 en la tabla ASIGNOMT",
                          "La asignatura \"FIS1\" del grupo \"1A\" (materia \"FIS\") nombra el "
                          "grupo \"1A\", que no est\xE1 en la tabla GRUPOST"}));
  // All three rows are still written, the first with its cut code, so a notice does not drop a
  // row.
  EXPECT_EQ(table("PROFT").column("ABREV"),
            (std::vector<std::string>{"MARIA-RUIZ", "MARIA-RUIZ", ""}));
}

}  // namespace
}  // namespace tts::testing
