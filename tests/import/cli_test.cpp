// transtempax importar, run as a program: its output, its messages and its
// exit codes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/run_program.h"
#include "system/files.h"
#include "tests/import/import_fixture.h"

namespace tts::testing {
namespace {

using Outcome = kit::ProgramRun;

// Runs the built program as a separate process against tables and a document written in SetUp.
class ImportCli : public ::testing::Test, public ImportFixture {
 protected:
  void SetUp() override {
    School s = smallSchool();
    // LUZ has no row in SOLUC, so it yields the "teacher without classes" notice.
    s.proft = {{"E1", "F1", "GAR"}, {"E2", "F2", "LUZ"}};
    s.soluc = {{"GAR", 1, 1, "", "A1", "1A", "MAT", "ESO", "1"},
               {"GAR", 1, 3, "", "Z9", "1A", "FIS", "ESO", "1"}};
    s.writeTables(qtemp.path());
    docs.write("horario.xml", document);
  }

  // One subject, time slot, room and group, each known to every table; the
  // tests give their own teachers and classes.
  static School smallSchool() {
    School s;
    s.asignomt = {{"MAT", "M001"}};
    s.diashorast = {{"11", "1", "T11"}};
    s.aulat = {{"A1", "D1"}};
    s.grupost = {{"1A", "U1A"}};
    s.asigt = {{"MAT", "1A", "ESO", "1", "M001"}};
    return s;
  }

  // Runs transtempax with these arguments.
  Outcome transtempax(std::vector<std::string> args) {
    // The program path goes first as the process's name, and the test's arguments follow.
    args.insert(args.begin(), TTS_TRANSTEMPAX);
    return kit::runProgram(args);
  }

  // A folder for the JSON output, so that the Python reader can open it as a file.
  TempFolder output;
};

TEST_F(ImportCli, PrintsTheResultPathAndASummary) {
  Outcome o = transtempax({"importar", docPath, "--qtemp", qtemp.path()});
  EXPECT_EQ(o.exitCode, 0) << o.err;
  EXPECT_EQ(o.out, resultPath +
                       "\nProfesores: 2\nActividades: 2\nAvisos: 4, detallados en el informe:\n"
                       "  1 profesor sin clases\n"
                       "  1 tramo horario no encontrado\n  1 aula no encontrada\n"
                       "  1 clase con la materia sin c\xC3\xB3"
                       "digo\n"
                       "Informe: " +
                       docs.file("InformeImportacionhorario.html") + "\n");
  EXPECT_EQ(o.err, "");
  EXPECT_TRUE(files::exists(resultPath));
}

// More than one notice of a kind is counted in the plural.
TEST_F(ImportCli, TheSummaryCountsAKindInThePlural) {
  School s = smallSchool();
  s.proft = {{"E1", "F1", "GAR"}};
  s.soluc = {{"GAR", 1, 1, "", "Z8", "1A", "MAT", "ESO", "1"},
             {"GAR", 1, 1, "", "Z9", "1A", "MAT", "ESO", "1"},
             {"GAR", 0, 0, "", "A1", "1A", "MAT", "ESO", "1"}};
  s.writeTables(qtemp.path());
  Outcome o = transtempax({"importar", docPath, "--qtemp", qtemp.path()});
  ASSERT_EQ(o.exitCode, 0) << o.err;
  EXPECT_EQ(o.out.substr(o.out.find("Avisos:")),
            "Avisos: 3, detallados en el informe:\n  1 clase sin colocar\n"
            "  2 aulas no encontradas\nInforme: " +
                docs.file("InformeImportacionhorario.html") + "\n");
}

TEST_F(ImportCli, JsonGivesTheResultTheNoticesAndTheReport) {
  Outcome o = transtempax({"importar", docPath, "--json", "--qtemp", qtemp.path()});
  EXPECT_EQ(o.exitCode, 0) << o.err;
  EXPECT_EQ(o.err, "");
  output.write("out.json", o.out);
  // Python parses the JSON and prints each field space-separated. `a.get` prints None for a key
  // that a notice lacks, as the PROFT notice lacks day and hour.
  const std::string program =
      "import json,sys; d=json.load(open(sys.argv[1], encoding='utf-8')); "
      "print(d['orden'], d['documento'], d['resultado'], d['informe'], d['profesores'], "
      "d['actividades']); [print(a['tipo'], a['tabla'], a['registro'], a['campo'], a['valor'], "
      "a.get('profesor'), a.get('dia'), a.get('hora')) for a in d['avisos']]";
  const kit::ProgramRun read =
      kit::runProgram({TTS_PYTHON, "-c", program, output.file("out.json")});
  ASSERT_EQ(read.exitCode, 0) << o.out << read.err;
  // "SOLUC 2" and "PROFT 2" are the second row of each table.
  EXPECT_EQ(read.out, "importar " + docPath + " " + resultPath + " " +
                          docs.file("InformeImportacionhorario.html") +
                          " 2 2\n"
                          "tramo_no_encontrado SOLUC 2 DIA, HORA 13 GAR 1 3\n"
                          "aula_no_encontrada SOLUC 2 AULA Z9 GAR 1 3\n"
                          "materia_sin_codigo SOLUC 2 ASIG FIS GAR 1 3\n"
                          "profesor_sin_clases PROFT 2 ABREV LUZ LUZ None None\n");
}

// With --json, an error still goes to standard output, as an object, and the exit code is 1. No
// report is written.
TEST_F(ImportCli, JsonGivesAnErrorAsAnObjectAndExitsWithOne) {
  files::removeQuietly(tableFile(qtemp.path(), "AULAT"));
  Outcome o = transtempax({"importar", docPath, "--qtemp", qtemp.path(), "--json"});
  EXPECT_EQ(o.exitCode, 1);
  EXPECT_EQ(o.out.rfind("{\"error\":\"No se encuentra la tabla", 0), 0u) << o.out;
  EXPECT_FALSE(files::exists(docs.file("InformeImportacionhorario.html")));
}

TEST_F(ImportCli, TheNextRunReplacesTheReport) {
  docs.write("InformeImportacionhorario.html", "viejo");
  Outcome o = transtempax({"importar", docPath, "--qtemp", qtemp.path()});
  EXPECT_EQ(o.exitCode, 0) << o.err;
  const std::string page = docs.read("InformeImportacionhorario.html");
  // The old text "viejo" must be gone: the file now begins as an HTML page.
  EXPECT_EQ(page.rfind("<!DOCTYPE html>", 0), 0u);
  EXPECT_NE(page.find("Informe de la importaci\xC3\xB3n"), std::string::npos);
}

TEST_F(ImportCli, TakesTheOptionBeforeTheDocument) {
  Outcome o = transtempax({"importar", "--qtemp", qtemp.path(), docPath});
  EXPECT_EQ(o.exitCode, 0) << o.err;
  EXPECT_TRUE(files::exists(resultPath));
}

// A missing document exits with 1 and writes only to standard error, prefixed with the program's
// name.
TEST_F(ImportCli, AMissingDocumentIsReportedOnStandardError) {
  Outcome o = transtempax({"importar", docs.file("otro.xml"), "--qtemp", qtemp.path()});
  EXPECT_EQ(o.exitCode, 1);
  EXPECT_EQ(o.err, "transtempax: No existe archivo: '" + docs.file("otro.xml") + "'\n");
  EXPECT_EQ(o.out, "");
}

TEST_F(ImportCli, AnErrorOfTheImportIsReportedOnStandardError) {
  files::removeQuietly(tableFile(qtemp.path(), "AULAT"));
  Outcome o = transtempax({"importar", docPath, "--qtemp", qtemp.path()});
  EXPECT_EQ(o.exitCode, 1);
  EXPECT_NE(o.err.find("AULAT"), std::string::npos) << o.err;
  EXPECT_EQ(o.out, "");
  EXPECT_FALSE(files::exists(resultPath));
}

// In order: no document, --qtemp without a value, an unknown option, and two documents. Each exits
// with 2 and points to the help.
TEST_F(ImportCli, BadUsageExitsWithTwo) {
  const std::vector<std::vector<std::string>> usages = {
      {"importar"},
      {"importar", docPath, "--qtemp"},
      {"importar", docPath, "--otra", "x"},
      {"importar", docPath, docPath},
  };
  for (const auto& args : usages) {
    Outcome o = transtempax(args);
    EXPECT_EQ(o.exitCode, 2) << args.size() << " arguments: " << o.err;
    EXPECT_EQ(o.err.rfind("transtempax: ", 0), 0u) << o.err;
    EXPECT_NE(
        o.err.find("\nPruebe 'transtempax importar --help' para m\xC3\xA1s informaci\xC3\xB3n.\n"),
        std::string::npos)
        << o.err;
    EXPECT_FALSE(files::exists(resultPath));
  }
}

}  // namespace
}  // namespace tts::testing
