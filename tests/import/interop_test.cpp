// A SOLUC written by an outside dBase writer, GDAL's ogr2ogr, from a CSV file:
// once with every column as text (width 80), once with DIA and HORA as numbers
// (N fields, right-aligned). The import must read both as the generator's.
// Then SOLUC as other tools save it in UTF-8: LibreOffice (no code page
// declared) and ogr2ogr with a ".cpg" file; every class is kept.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "kit/run_program.h"
#include "system/files.h"
#include "system/text.h"
#include "tests/dbase/dbf_bytes.h"
#include "tests/import/import_fixture.h"

namespace tts::testing {
namespace {

struct CsvCase {
  const char* name;
  const char* csvt;  // column types for ogr2ogr, or none
};

class ImportOgr : public ::testing::TestWithParam<CsvCase>, public ImportFixture {};

TEST_P(ImportOgr, ReadsASolucWrittenByGdal) {
  School s;
  s.proft = {{"E1", "F1", "MUÑ"}, {"E2", "F2", "O'NE"}};
  s.asignomt = {{"GUA", "G101"}};
  s.diashorast = {{"13", "1", "T13"}, {"112", "1", "T112"}, {"21", "2", "T21"}};
  s.aulat = {{"A1", "D1"}};
  s.grupost = {{"1A", "U1A"}};
  s.asigt = {{"MAT", "1A", "ESO", "1", "M001"}};
  s.writeTables(qtemp.path());
  files::removeQuietly(tableFile(qtemp.path(), "SOLUC"));

  // ogr2ogr reads UTF-8 and stores ISO-8859-1 text (language driver 0x57).
  TempFolder work;
  work.write("soluc.csv", utf8FromAnsi("PROF,DIA,HORA,TAREA,AULA,CODGRUPO,ASIG,NIVEL,CURSO\n"
                                       "MUÑ,1,3,,A1,1A,MAT,ESO,1\n"
                                       "O'NE,0,2,GUA,A1,1A,MAT,ESO,1\n"
                                       "O'NE,1,12,GUA,A1,1A,MAT,ESO,1\n"
                                       "MUÑ,2,1,GUA,A1,1A,MAT,ESO,1\n"));
  if (GetParam().csvt)
    work.write("soluc.csvt", GetParam().csvt);
  const kit::ProgramRun ogr = kit::runProgram(
      {"ogr2ogr", "-f", "ESRI Shapefile", work.file("out"), work.file("soluc.csv")});
  ASSERT_EQ(ogr.exitCode, 0) << ogr.out << ogr.err;
  // The generator's tables may come in lower case; the import finds them.
  files::replace(files::join(work.file("out"), "soluc.dbf"),
                 files::join(qtemp.path(), "soluc.dbf"));

  docs.write("horario.xml", document);
  summary = import();
  EXPECT_EQ(resultLines(resultPath),
            (std::vector<std::string>{"ERROR 0|Servicio finalizado Correctamente",
                                      "EMPLEADO_1 E1|F1", "ACTIVIDAD_1 G439|1|T13|D1|U1A|M001",
                                      "ACTIVIDAD_2 G101|2|T21|D1|U1A|M001", "EMPLEADO_2 E2|F2",
                                      "ACTIVIDAD_1 G101|1|T112|D1|U1A|M001"}));
}

INSTANTIATE_TEST_SUITE_P(
    Writers, ImportOgr,
    ::testing::Values(CsvCase{"TextColumns", nullptr},
                      CsvCase{"NumericDayAndHour",
                              "\"String(10)\",\"Integer(2)\",\"Integer(2)\",\"String(10)\","
                              "\"String(10)\",\"String(10)\",\"String(10)\",\"String(5)\","
                              "\"String(3)\"\n"}),
    [](const auto& tp) { return std::string(tp.param.name); });

// Teachers whose codes carry an "Ñ", which a table read in the wrong code page
// no longer matches.
School spanishSchool() {
  School s;
  s.proft = {{"E1", "F1", "MU\xD1"},
             {"E2", "F2",
              "PE\xD1"
              "A"}};
  s.diashorast = {{"11", "1", "T11"}, {"12", "1", "T12"}, {"21", "2", "T21"}};
  s.aulat = {{"A1", "D1"}};
  s.grupost = {{"1A", "U1A"}};
  s.asigt = {{"MAT", "1A", "ESO", "1", "M001"}};
  return s;
}

const std::vector<std::string> kSpanishResult = {"ERROR 0|Servicio finalizado Correctamente",
                                                 "EMPLEADO_1 E1|F1",
                                                 "ACTIVIDAD_1 G439|1|T11|D1|U1A|M001",
                                                 "ACTIVIDAD_2 G439|2|T21|D1|U1A|M001",
                                                 "EMPLEADO_2 E2|F2",
                                                 "ACTIVIDAD_1 G439|1|T12|D1|U1A|M001"};

// The rows of SOLUC in UTF-8: (PROF, DIA, HORA).
const std::vector<std::tuple<std::string, int, int>> kSpanishRows = {{"MU\xC3\x91", 1, 1},
                                                                     {"PE\xC3\x91"
                                                                      "A",
                                                                      1, 2},
                                                                     {"MU\xC3\x91", 2, 1}};

class ImportUtf8 : public ::testing::Test, public ImportFixture {};

TEST_F(ImportUtf8, SolucSavedByLibreOfficeInUtf8KeepsEveryClass) {
  spanishSchool().writeTables(qtemp.path());
  // LibreOffice declares no code page (language driver 0) and writes N
  // fields for numbers.
  DbfBytes bytes;
  bytes.driver(0)
      .field("PROF", 'C', 10)
      .field("DIA", 'N', 11)
      .field("HORA", 'N', 11)
      .field("TAREA", 'C', 10)
      .field("AULA", 'C', 10)
      .field("CODGRUPO", 'C', 10)
      .field("ASIG", 'C', 10)
      .field("NIVEL", 'C', 5)
      .field("CURSO", 'C', 3);
  for (const auto& [prof, dia, hora] : kSpanishRows) {
    bytes.record(padded(prof, 10) + right(std::to_string(dia), 11) +
                 right(std::to_string(hora), 11) + padded("", 10) + padded("A1", 10) +
                 padded("1A", 10) + padded("MAT", 10) + padded("ESO", 5) + padded("1", 3));
  }
  qtemp.write("SOLUC.DBF", bytes.build());
  docs.write("horario.xml", document);
  summary = import();
  EXPECT_EQ(resultLines(resultPath), kSpanishResult);
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices.all()[0].kind, NoticeKind::CodificacionSupuesta);
  EXPECT_EQ(notices.all()[0].table, "SOLUC");
  EXPECT_EQ(notices.all()[0].value, "UTF-8");
}

TEST_F(ImportUtf8, SolucWrittenByOgr2ogrWithACodePageFileKeepsEveryClass) {
  spanishSchool().writeTables(qtemp.path());
  files::removeQuietly(tableFile(qtemp.path(), "SOLUC"));
  TempFolder work;
  std::string csv = "PROF,DIA,HORA,TAREA,AULA,CODGRUPO,ASIG,NIVEL,CURSO\n";
  for (const auto& [prof, dia, hora] : kSpanishRows)
    csv += prof + "," + std::to_string(dia) + "," + std::to_string(hora) + ",,A1,1A,MAT,ESO,1\n";
  work.write("soluc.csv", csv);
  const kit::ProgramRun ogr =
      kit::runProgram({"ogr2ogr", "-f", "ESRI Shapefile", "-lco", "ENCODING=UTF-8",
                       work.file("out"), work.file("soluc.csv")});
  ASSERT_EQ(ogr.exitCode, 0) << ogr.out << ogr.err;
  ASSERT_TRUE(files::exists(files::join(work.file("out"), "soluc.cpg")));
  for (const char* name : {"soluc.dbf", "soluc.cpg"})
    files::replace(files::join(work.file("out"), name), files::join(qtemp.path(), name));

  docs.write("horario.xml", document);
  summary = import();
  EXPECT_EQ(resultLines(resultPath), kSpanishResult);
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices.all()[0].kind, NoticeKind::CodificacionSupuesta);
  EXPECT_EQ(notices.all()[0].text,
            "La tabla se lee como UTF-8, como dice el archivo .cpg que la acompa\xF1"
            "a");
}

}  // namespace
}  // namespace tts::testing
