// transtempax exportar, run as the user runs it; its tables read back by
// Debian's python3-dbfread.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "kit/run_program.h"
#include "system/files.h"
#include "system/text.h"
#include "tests/export/commit_fixture.h"
#include "tests/export/export_fixture.h"
#include "workfolder/copies.h"

namespace tts::testing {
namespace {

using Outcome = kit::ProgramRun;
using kit::shellQuoted;

// Runs a command line through the shell.
Outcome run(const std::string& command, const TempFolder&) {
  return kit::runShell(command);
}

// Runs the built transtempax as a separate process through the shell, with its working files in
// the fixture's folders.
class Exportar : public ExportTest {
 protected:
  // The arguments are appended unquoted, so callers quote each path with shellQuoted and may pass
  // several options in one string.
  Outcome exportar(const std::string& arguments) {
    return run(shellQuoted(TTS_TRANSTEMPAX) + " exportar " + arguments, docs);
  }
  // The name is always escuela.xml; this is why the tests expect the report at
  // InformeExportacionescuela.html.
  std::string document(const std::string& ansiXml) {
    return docs.write("escuela.xml", utf8FromAnsi(ansiXml));
  }
  // The table as dbfread gives it, in UTF-8.
  std::string dbfread(const std::string& table) {
    // The helper script is looked up under TTS_SOURCE_DIR, or under the current directory when
    // that variable is unset.
    const char* source = std::getenv("TTS_SOURCE_DIR");
    const std::string script = std::string(source ? source : ".") + "/tests/export/dbf_rows.py";
    Outcome outcome = run(shellQuoted(TTS_PYTHON) + " " + shellQuoted(script) + " " +
                              shellQuoted(qtemp.file(table + ".DBF")),
                          docs);
    // A failing script marks the test failed but still returns its output, so the comparison that
    // follows shows what came back.
    EXPECT_EQ(outcome.exitCode, 0) << outcome.err;
    return outcome.out;
  }
};

// A school with accents in every kind of table.
std::string school() {
  // The third MATERIAS record repeats MAT1 in lower case, which gives the single notice "código de
  // materia repetido" and leaves two ASIGNOMT rows from three subjects. Accented names reach every
  // kind of table.
  return interchange(
      {list("MATERIAS", {record({"GTUT", "TUT", "TUTORIA",
                                 "Tutor\xED"
                                 "a"}),
                         record({"MAT", "MAT1", "MATEM", "Matem\xE1ticas"}),
                         record({"MAT", "mat1", "OTRA", "Repetida"})}),
       list("PROFESORES", {record({"E1", "2020-09-01",
                                   "Pe\xF1"
                                   "a G\xF3mez, \xC1ngela",
                                   "APG"})}),
       list("AULAS", {record({"D1", "", "Laboratorio de Qu\xEDmica", "N"})}),
       list("GRUPOS", {record({"U1", "1A", "M", "", "1", "A"})}),
       list("ASIGNATURAS", {record({"MAT1", "1A", "D1", "M", "ESO", "1", "A", "61", "MAT"}),
                            record({"TUT", "1A", "D1", "M", "ESO", "1", "A", "", "GTUT"})}),
       list("TRAMOS", {tramo("L1", "55",
                             "S\xD1"
                             "1"),
                       tramo("L2", "55", "S2")})});
}

TEST_F(Exportar, TablesReadBackByDbfreadWithAccents) {
  const Outcome outcome =
      exportar(shellQuoted(document(school())) + " --qtemp " + shellQuoted(qtemp.path()));
  ASSERT_EQ(outcome.exitCode, 0) << outcome.err;
  EXPECT_EQ(outcome.err, "");
  // The expected summary gives each table's row count in the order written, with "fila" for one
  // row and "filas" otherwise. On a first export every table is listed as new, and the notices and
  // report path come after.
  EXPECT_EQ(outcome.out, utf8FromAnsi("Exportaci\xF3n terminada en '" + qtemp.path() +
                                      "':\n"
                                      "  ASIGNOMT: 2 filas\n"
                                      "  PROFT: 1 fila\n"
                                      "  AULAT: 1 fila\n"
                                      "  GRUPOST: 1 fila\n"
                                      "  ASIGT: 2 filas\n"
                                      "  DIASHORAST: 2 filas\n"
                                      "Cambios en las tablas de Tempaxin:\n"
                                      "  ASIGNOMT: tabla nueva, 2 filas\n"
                                      "  PROFT: tabla nueva, 1 fila\n"
                                      "  AULAT: tabla nueva, 1 fila\n"
                                      "  GRUPOST: tabla nueva, 1 fila\n"
                                      "  ASIGT: tabla nueva, 2 filas\n"
                                      "  DIASHORAST: tabla nueva, 2 filas\n"
                                      "Avisos: 1, detallados en el informe:\n"
                                      "  1 c\xF3"
                                      "digo de materia repetido\n"
                                      "Informe: " +
                                      docs.file("InformeExportacionescuela.html") + "\n"));
  EXPECT_TRUE(files::exists(docs.file("InformeExportacionescuela.html")));
  // Each table is compared in full as the script prints it: a header of field names, then one line
  // per row, with fields joined by '|'.
  auto expect = [&](const std::string& table, const std::string& ansiRows) {
    EXPECT_EQ(dbfread(table), utf8FromAnsi(ansiRows)) << table;
  };
  expect("ASIGNOMT",
         "COD|CODLARGO|NOMBRE|MATERIA|ESTAREA\n"
         "TUT|TUTORIA|Tutor\xED"
         "a|GTUT|True\n"
         "MAT1|MATEM|Matem\xE1ticas|MAT|False\n");
  expect("PROFT",
         "ABREV|NOMBRE|DEPART|DNI|X_EMPLEADO|F_TOMAPOS\n"
         "APG|Pe\xF1"
         "a G\xF3mez, \xC1ngela|||E1|2020-09-01\n");
  expect("AULAT",
         "ABREV|NOMBRE|EDIFICIO|MAXALUM|DEPCENTRO\n"
         "D1|Laboratorio de Qu\xEDmica|N||D1\n");
  expect("GRUPOST",
         "ABREV|TURNO|NIVEL|CURSO|GRUPO|UNIDAD|DESCRIP|MARCO\n"
         "1A|M|NIV|1|A|U1|M NIV 1 A|0\n");
  expect("ASIGT",
         "CASIG|CPROF|CGRUP|CAULA|TURNO|NIVEL|CURSO|GRUPO|HORAS|SESIONES|NCONEX|MATERIA|CTAREA\n"
         "MAT1||1A|D1|M|ESO|1|A|1.0167|11||MAT|LE\n"
         "TUT||1A|D1|M|ESO|1|A|1.0|1||GTUT|TUT\n");
  // The first hour's TEXTOHOR begins at 08:00 because no --hora-inicio is given; compare the next
  // test, where the given " 8:00" appears as typed.
  expect("DIASHORAST",
         "DIHO|CODDIHO|DIA|TEXTODIA|HORA|TEXTOHOR|HORADESDE|HORAHASTA|MINUTOS|MARCO|MARCOXML\n"
         "11|S\xD1"
         "1|1||1|1-08:00-08:55|08:00|08:55|55|0|\n"
         "12|S2|1||2|2-08:55-09:50|08:55|09:50|55|0|\n");
}

// The blank-padded form " 8:00" is accepted and kept as typed in the first hour's text, while the
// later hours are written as HH:MM.
TEST_F(Exportar, StartTimeWithALeadingBlankAsTheDialogGivesIt) {
  const Outcome outcome = exportar(shellQuoted(document(school())) +
                                   " --hora-inicio ' 8:00' --qtemp " + shellQuoted(qtemp.path()));
  ASSERT_EQ(outcome.exitCode, 0) << outcome.err;
  EXPECT_EQ(table("DIASHORAST").column("TEXTOHOR"),
            (std::vector<std::string>{"1- 8:00-08:55", "2-08:55-09:50"}));
}

// One command line that must fail as a usage error; title becomes the test's name.
struct UsageCase {
  const char* title;
  std::string arguments;  // after the document
  std::string message;    // first line on stderr, in UTF-8
};

class ExportarUsage : public Exportar, public ::testing::WithParamInterface<UsageCase> {};

// SOLUC.DBF is written first so the unchanged snapshot is checked on a folder that already holds a
// file. Every usage error must give exit 2, the message followed by the help hint on stderr, and
// nothing on stdout.
TEST_P(ExportarUsage, ExitsWithTwoAndTouchesNothing) {
  const std::string doc = document(school());
  qtemp.write("SOLUC.DBF", "soluci\xF3n");
  const auto before = snapshot(qtemp.path());
  const Outcome outcome = exportar(shellQuoted(doc) + " " + GetParam().arguments + " --qtemp " +
                                   shellQuoted(qtemp.path()));
  EXPECT_EQ(outcome.exitCode, 2);
  EXPECT_EQ(outcome.err, "transtempax: " + GetParam().message +
                             "\nPruebe 'transtempax exportar --help' para m\xC3\xA1s "
                             "informaci\xC3\xB3n.\n");
  EXPECT_EQ(outcome.out, "");
  EXPECT_EQ(snapshot(qtemp.path()), before);
}

// The cases cover start times out of range (hours 00 to 23, minutes 00 to 59), times not in HH:MM
// shape ("8:00" lacks the leading zero or blank), an option missing its value, an unknown option
// and an extra document.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExportarUsage,
    ::testing::Values(
        UsageCase{"HourAbove23", "--hora-inicio 24:00",
                  "La hora de inicio '24:00' no es v\xC3\xA1lida: las horas van de 00 a 23 y los "
                  "minutos de 00 a 59"},
        UsageCase{"MinutesAbove59", "--hora-inicio 12:60",
                  "La hora de inicio '12:60' no es v\xC3\xA1lida: las horas van de 00 a 23 y los "
                  "minutos de 00 a 59"},
        UsageCase{
            "NotTheMasksShape", "--hora-inicio 8:00",
            "La hora de inicio '8:00' no tiene la forma HH:MM (por ejemplo 08:00 o \" 8:00\")"},
        UsageCase{
            "Letters", "--hora-inicio ab:cd",
            "La hora de inicio 'ab:cd' no tiene la forma HH:MM (por ejemplo 08:00 o \" 8:00\")"},
        UsageCase{"MissingValue", "--hora-inicio", "Falta el valor de --hora-inicio"},
        UsageCase{"UnknownOption", "--hora 08:00", "Opci\xC3\xB3n desconocida: --hora"},
        UsageCase{"SecondDocument", "otro.xml", "Sobra el argumento: otro.xml"}),
    [](const ::testing::TestParamInfo<UsageCase>& p) { return std::string(p.param.title); });

// Only the first line of stderr is compared; the lines after it are left unchecked.
TEST_F(Exportar, WithoutADocumentIsAUsageError) {
  const Outcome outcome = exportar("--qtemp " + shellQuoted(qtemp.path()));
  EXPECT_EQ(outcome.exitCode, 2);
  EXPECT_EQ(outcome.err.substr(0, outcome.err.find('\n')),
            "transtempax: Falta el documento de Scolvia");
}

// A missing document exits with 1 rather than the usage code 2, and no file appears in the working
// folder.
TEST_F(Exportar, AMissingDocumentSaysNoExisteArchivo) {
  const Outcome outcome =
      exportar(shellQuoted(docs.file("no-esta.xml")) + " --qtemp " + shellQuoted(qtemp.path()));
  EXPECT_EQ(outcome.exitCode, 1);
  EXPECT_EQ(outcome.err, "transtempax: No existe archivo: '" + docs.file("no-esta.xml") + "'\n");
  EXPECT_TRUE(files::list(qtemp.path()).empty());
}

// A page saved by the browser beside the document: exit 1, the message on
// standard error, no table, no report.
TEST_F(Exportar, ADocumentThatIsNoInterchangeDocumentIsRefused) {
  // The page is well-formed XML with a different root element, so it is refused for its root and
  // not for its syntax.
  const std::string page = docs.write("horario.xml", "<html><body>Horario</body></html>");
  const Outcome outcome = exportar(shellQuoted(page) + " --qtemp " + shellQuoted(qtemp.path()));
  EXPECT_EQ(outcome.exitCode, 1);
  EXPECT_EQ(outcome.err, utf8FromAnsi("transtempax: El archivo '" + page +
                                      "' no es un documento de intercambio de Scolvia: su "
                                      "elemento principal es <html>, no <SERVICIO>. No se ha "
                                      "cambiado ninguna tabla\n"));
  EXPECT_TRUE(files::list(qtemp.path()).empty());
  EXPECT_FALSE(files::exists(docs.file("InformeExportacionhorario.html")));
}

// --simular: exit 0, the changes and notices printed, and nothing written
// anywhere (no table, copy, report or leftover file).
TEST_F(Exportar, ADryRunWritesNothingAndPrintsTheChanges) {
  const std::string doc = document(school());
  // The first export makes PROFT exist with one row. Deleting its report means a report written by
  // the dry run would show up in the documents snapshot.
  ASSERT_EQ(exportar(shellQuoted(doc) + " --qtemp " + shellQuoted(qtemp.path())).exitCode, 0);
  files::removeQuietly(docs.file("InformeExportacionescuela.html"));
  const auto tables = snapshot(qtemp.path());
  const auto documents = snapshot(docs.path());
  const Outcome outcome =
      exportar(shellQuoted(doc) + " --simular --json --qtemp " + shellQuoted(qtemp.path()));
  ASSERT_EQ(outcome.exitCode, 0) << outcome.err;
  EXPECT_EQ(snapshot(qtemp.path()), tables);
  EXPECT_EQ(snapshot(docs.path()), documents);
  EXPECT_NE(outcome.out.find("\"simulacion\":true"), std::string::npos) << outcome.out;
  // With the same document, PROFT is reported as existing with 1 row before, now and kept, and
  // with every list empty.
  EXPECT_NE(outcome.out.find("{\"tabla\":\"PROFT\",\"existia\":true,\"antes\":1,\"ahora\":1,"
                             "\"conservadas\":1,\"anadidas\":[],\"quitadas\":[],"
                             "\"cambiadas\":[],\"perdidos\":[]}"),
            std::string::npos)
      << outcome.out;
}

// Without a window to ask in, a table mostly emptied takes --forzar.
TEST_F(Exportar, EmptyingATableTakesForzar) {
  ASSERT_EQ(
      exportar(shellQuoted(document(school())) + " --qtemp " + shellQuoted(qtemp.path())).exitCode,
      0);
  const auto tables = snapshot(qtemp.path());
  // A document with only empty PROFESORES and TRAMOS lists would empty every table of the first
  // export. The refusal names all six tables in the order written, joined by commas with "y"
  // before the last one, and ends with the --forzar hint, since no window can ask.
  const std::string empty = docs.write(
      "vacio.xml", utf8FromAnsi(interchange({list("PROFESORES", {}), list("TRAMOS", {})})));
  const Outcome refused = exportar(shellQuoted(empty) + " --qtemp " + shellQuoted(qtemp.path()));
  EXPECT_EQ(refused.exitCode, 1);
  EXPECT_EQ(refused.err, utf8FromAnsi("transtempax: La exportaci\xF3n dejar\xED"
                                      "a vac\xED"
                                      "a la tabla ASIGNOMT, que tiene 2 filas, dejar\xED"
                                      "a vac\xED"
                                      "a la tabla PROFT, que tiene 1 fila, dejar\xED"
                                      "a vac\xED"
                                      "a la tabla AULAT, que tiene 1 fila, dejar\xED"
                                      "a vac\xED"
                                      "a la tabla GRUPOST, que tiene 1 fila, dejar\xED"
                                      "a vac\xED"
                                      "a la tabla ASIGT, que tiene 2 filas y dejar\xED"
                                      "a vac\xED"
                                      "a la tabla DIASHORAST, que tiene 2 filas. No se ha "
                                      "cambiado nada. Para exportar de todos modos, use "
                                      "--forzar\n"));
  EXPECT_EQ(snapshot(qtemp.path()), tables);
  // The same document with --forzar is exported, and PROFT is left with no rows.
  const Outcome forced =
      exportar(shellQuoted(empty) + " --forzar --qtemp " + shellQuoted(qtemp.path()));
  EXPECT_EQ(forced.exitCode, 0) << forced.err;
  EXPECT_TRUE(table("PROFT").rows.empty());
}

TEST_F(Exportar, AMissingWorkingFolderIsNamedAndNotCreated) {
  // The missing folder sits inside the real working folder, so only its last level is absent; the
  // tool must neither create it nor write anything.
  const std::string missing = qtemp.file("QTEMP");
  const Outcome outcome =
      exportar(shellQuoted(document(school())) + " --qtemp " + shellQuoted(missing));
  EXPECT_EQ(outcome.exitCode, 1);
  EXPECT_EQ(outcome.err, "transtempax: No existe la carpeta de trabajo '" + missing + "'\n");
  EXPECT_FALSE(files::isFolder(missing));
}

// Documents that end the export with an error: exit 1, the message on
// stderr, the working folder as an earlier export left it.
struct ErrorCase {
  const char* title;
  std::string documentBytes;  // as written to the file
  std::string message;        // stderr, UTF-8, a %s for the document's path
};

class ExportarError : public Exportar, public ::testing::WithParamInterface<ErrorCase> {};

// A good export comes first, so "unchanged" is checked against real tables and not against an
// empty folder.
TEST_P(ExportarError, ExitsWithOneAndLeavesTheFolderUnchanged) {
  ASSERT_EQ(
      exportar(shellQuoted(document(school())) + " --qtemp " + shellQuoted(qtemp.path())).exitCode,
      0);
  const auto before = snapshot(qtemp.path());
  const std::string doc = docs.write("malo.xml", GetParam().documentBytes);
  const Outcome outcome = exportar(shellQuoted(doc) + " --qtemp " + shellQuoted(qtemp.path()));
  EXPECT_EQ(outcome.exitCode, 1);
  std::string expected = GetParam().message;
  // Only the first %s is replaced by the document's path. The message is searched for rather than
  // compared, so the "transtempax: " prefix and any text around it are allowed.
  if (auto at = expected.find("%s"); at != std::string::npos)
    expected.replace(at, 2, doc);
  EXPECT_NE(outcome.err.find(expected), std::string::npos) << outcome.err;
  EXPECT_EQ(outcome.out, "");
  EXPECT_EQ(snapshot(qtemp.path()), before);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ExportarError,
    ::testing::Values(
        ErrorCase{"NotWellFormed", "<?xml version=\"1.0\"?><SERVICIO><SALIDAS></SERVICIO>", "%s"},
        ErrorCase{"GapInTheMondayHours",
                  utf8FromAnsi(interchange({list("TRAMOS", {tramo("L1", "55"), tramo("L2", "55"),
                                                            tramo("L4", "55")})})),
                  "'' no es un valor entero v\xC3\xA1lido (lista TRAMOS, registro 3: inicio "
                  "de la hora 4, que falta porque el lunes no tiene la hora 3 con sus minutos)\n"},
        ErrorCase{"UnknownEncoding",
                  "<?xml version=\"1.0\" encoding=\"EBCDIC-XY\"?>\n<SERVICIO/>\n",
                  "El archivo '%s' no es un documento XML v\xC3\xA1lido: declara la "
                  "codificaci\xC3\xB3n 'EBCDIC-XY', que el sistema no sabe leer (l\xC3\xAD"
                  "nea 1, columna 41)\n"}),
    [](const ::testing::TestParamInfo<ErrorCase>& p) { return std::string(p.param.title); });

// What python's json module reads in the output of --json.
std::string readJson(const TempFolder& folder, const std::string& json, const std::string& expr) {
  // The JSON goes through a file in the folder, and Python prints the expression: a tuple comes
  // out as its items joined by spaces, strings without quotes at top level, and null as None.
  folder.write("out.json", json);
  const std::string program =
      "import json,sys; d=json.load(open(sys.argv[1], encoding='utf-8'));"
      " print(" +
      expr + ")";
  Outcome outcome = run(shellQuoted(TTS_PYTHON) + " -c " + shellQuoted(program) + " " +
                            shellQuoted(folder.file("out.json")),
                        folder);
  EXPECT_EQ(outcome.exitCode, 0) << outcome.err << json;
  return outcome.out;
}

TEST_F(Exportar, JsonGivesTheRowsTheNoticesAndTheReport) {
  const std::string doc = document(school());
  const Outcome outcome =
      exportar(shellQuoted(doc) + " --json --qtemp " + shellQuoted(qtemp.path()));
  ASSERT_EQ(outcome.exitCode, 0) << outcome.err;
  EXPECT_EQ(outcome.err, "");
  // The top-level keys hold the command, the document, the folder and the report path; the tables
  // map keeps the order in which tables are written, each with its row count.
  EXPECT_EQ(readJson(docs, outcome.out,
                     "d['orden'], d['documento'], d['carpeta'], d['informe'], "
                     "list(d['tablas'].items())"),
            "exportar " + doc + " " + qtemp.path() + " " +
                docs.file("InformeExportacionescuela.html") +
                " [('ASIGNOMT', 2), ('PROFT', 1), ('AULAT', 1), ('GRUPOST', 1), ('ASIGT', 2), "
                "('DIASHORAST', 2)]\n");
  // The single notice is the repeated MATERIAS code from school(), at record 3 against record 2,
  // with its text, its subject and what to do about it.
  EXPECT_EQ(readJson(docs, outcome.out, "d['avisos']"),
            "[{'tipo': 'codigo_repetido', 'lista': 'MATERIAS', 'registro': 3, 'campo': 'COD', "
            "'valor': 'mat1', 'texto': 'El c\xC3\xB3"
            "digo \"mat1\" repite el del registro 2 "
            "(\"MAT1\"): la materia no se escribe en la tabla ASIGNOMT', 'sobre': 'Materia "
            "Repetida', 'sobre_codigo': 'mat1', 'que_hacer': 'En Scolvia, d\xC3\xA9 a cada materia "
            "un c\xC3\xB3"
            "digo distinto (no basta con cambiar may\xC3\xBAsculas por min\xC3\xBAsculas) y vuelva "
            "a exportar.'}]\n");
}

TEST_F(Exportar, JsonGivesTheErrorAsAnObject) {
  // otro.xml is never written, so the tool fails with "No existe archivo", and with --json the
  // error comes out as an object on stdout.
  const Outcome outcome =
      exportar(shellQuoted(docs.file("otro.xml")) + " --json --qtemp " + shellQuoted(qtemp.path()));
  EXPECT_EQ(outcome.exitCode, 1);
  EXPECT_EQ(readJson(docs, outcome.out, "d"),
            "{'error': \"No existe archivo: '" + docs.file("otro.xml") + "'\"}\n");
}

// The report comes after the tables are in place: when it cannot be written
// (here a folder stands under its name) the export has still completed, and
// the tool says both.
TEST_F(Exportar, AReportThatCannotBeWrittenIsToldAndTheExportStillCompletes) {
  const std::string doc = document(school());
  // A directory under the report's name makes writing the report fail after the tables are
  // written.
  std::filesystem::create_directory(docs.file("InformeExportacionescuela.html"));
  const Outcome plain = exportar(shellQuoted(doc) + " --qtemp " + shellQuoted(qtemp.path()));
  EXPECT_EQ(plain.exitCode, 0) << plain.err;
  EXPECT_TRUE(files::exists(qtemp.file("ASIGNOMT.DBF")));
  EXPECT_NE(plain.out.find("Informe: no se ha podido escribir ("), std::string::npos) << plain.out;

  const Outcome json = exportar(shellQuoted(doc) + " --json --qtemp " + shellQuoted(qtemp.path()));
  ASSERT_EQ(json.exitCode, 0) << json.err;
  // With --json the report is null and informe_error names the file that could not be written.
  EXPECT_EQ(readJson(docs, json.out,
                     "d['informe'], 'InformeExportacionescuela.html' in d['informe_error']"),
            "None True\n");
}

class Copias : public Exportar {
 protected:
  // --qtemp is placed after the given arguments, so subcommands such as copias and restaurar all
  // work on the fixture's working folder.
  Outcome tool(const std::string& arguments) {
    return run(
        shellQuoted(TTS_TRANSTEMPAX) + " " + arguments + " --qtemp " + shellQuoted(qtemp.path()),
        docs);
  }
  // Exports `ansiXml` as `name` with the tool; the schools here differ in
  // every code, which only --forzar lets replace one another.
  void exportAs(const std::string& name, const std::string& ansiXml) {
    const std::string path = docs.write(name, utf8FromAnsi(ansiXml));
    const Outcome outcome = tool("exportar " + shellQuoted(path) + " --forzar");
    ASSERT_EQ(outcome.exitCode, 0) << outcome.err;
  }
};

TEST_F(Copias, TheToolListsCopiesAndRestoresTheFirstSetThenTheSecond) {
  // The first export replaces nothing; the second replaces the first set, which becomes copy 1.
  exportAs("primera.xml", school());
  const auto first = snapshot(qtemp.path());
  exportAs("segunda.xml", commitSchool("Segunda"));
  const auto second = snapshot(qtemp.path());
  ASSERT_NE(first, second);

  Outcome listed = tool("copias");
  ASSERT_EQ(listed.exitCode, 0) << listed.err;
  const std::string header = "Copias de tablas anteriores en '" + qtemp.path() +
                             "' (la m\xC3\xA1s reciente primero):\n\nCopia 1, ";
  EXPECT_EQ(listed.out.substr(0, header.size()), header);
  // Each line is looked for anywhere in the listing, so only its presence is checked, not its
  // order.
  for (const std::string& line :
       {std::string(" (exportaci\xC3\xB3n, transtempax)\n"),
        std::string("  Tablas: ASIGNOMT, PROFT, AULAT, GRUPOST, ASIGT, DIASHORAST\n"),
        std::string("  Archivos: ASIGNOMT.DBF, ASIGT.DBF, AULAT.DBF, DIASHORAST.DBF, GRUPOST.DBF, "
                    "PROFT.DBF\n"),
        std::string("  Proced\xC3\xAD"
                    "an de: (no se sabe)\n"),
        "  Sustituidas por: " + docs.file("segunda.xml") + "\n"})
    EXPECT_NE(listed.out.find(line), std::string::npos) << line << "\nin\n" << listed.out;

  Outcome restored = tool("restaurar");
  ASSERT_EQ(restored.exitCode, 0) << restored.err;
  // 21 is the length of "Restaurada la copia 1".
  EXPECT_EQ(restored.out.substr(0, 21), "Restaurada la copia 1");
  EXPECT_NE(restored.out.find("Las tablas sustituidas se guardan en la copia 2.\n"),
            std::string::npos)
      << restored.out;
  // Restoring saves the replaced tables as a new copy. The first restaurar therefore brings back
  // the first set and keeps the second as copy 2; with no number given, each restaurar here took
  // the newest copy.
  EXPECT_EQ(snapshot(qtemp.path()), first);
  EXPECT_EQ(tool("restaurar").exitCode, 0);
  EXPECT_EQ(snapshot(qtemp.path()), second);
  // Copy 2 holds the second set, copy 3 the first again.
  EXPECT_EQ(tool("restaurar 1").exitCode, 0);
  EXPECT_EQ(snapshot(qtemp.path()), first);

  listed = tool("copias");
  // Copy 4, made when copy 1 was restored, is listed first, right after the header's blank line.
  EXPECT_EQ(listed.out.find("Copia 4, "), listed.out.find("\n\nCopia ") + 2) << listed.out;
  EXPECT_NE(listed.out.find("(restauraci\xC3\xB3n de la copia 1, transtempax)"), std::string::npos);
}

TEST_F(Copias, ACopyLackingATableIsShownDamagedAndIsNotRestored) {
  exportAs("primera.xml", school());
  // The document named from its own folder: the copy keeps its full path.
  docs.write("segunda.xml", utf8FromAnsi(commitSchool("Segunda")));
  // The tool is run from the documents folder with a relative name, yet the copy records the
  // document's full path.
  const Outcome second =
      run("cd " + shellQuoted(docs.path()) + " && " + shellQuoted(TTS_TRANSTEMPAX) +
              " exportar segunda.xml --forzar --qtemp " + shellQuoted(qtemp.path()),
          docs);
  ASSERT_EQ(second.exitCode, 0) << second.err;
  // Only one copy exists at this point, the first set replaced by the second export; its PROFT.DBF
  // is removed to damage it.
  const std::string copy = copies::list(qtemp.path()).front().path;
  files::remove(files::join(copy, "PROFT.DBF"));
  const auto before = snapshot(qtemp.path());

  const Outcome listed = tool("copias");
  ASSERT_EQ(listed.exitCode, 0) << listed.err;
  for (const std::string& line :
       {"  Sustituidas por: " + docs.file("segunda.xml") + "\n",
        std::string("  Archivos: ASIGNOMT.DBF, ASIGT.DBF, AULAT.DBF, DIASHORAST.DBF, "
                    "GRUPOST.DBF\n"),
        std::string("  DA\xC3\x91"
                    "ADA, no se puede restaurar: falta PROFT.DBF\n")})
    EXPECT_NE(listed.out.find(line), std::string::npos) << line << "\nin\n" << listed.out;
  const Outcome json = tool("copias --json");
  ASSERT_EQ(json.exitCode, 0) << json.err;
  // faltan lists the files each copy lacks, here PROFT.DBF for the one copy.
  EXPECT_EQ(readJson(docs, json.out, "[c['faltan'] for c in d['copias']]"), "[['PROFT.DBF']]\n");

  const Outcome restored = tool("restaurar");
  EXPECT_EQ(restored.exitCode, 1);
  EXPECT_EQ(restored.err, "transtempax: La copia n\xC3\xBAmero 1 de '" + qtemp.path() +
                              "' est\xC3\xA1 da\xC3\xB1"
                              "ada: le falta el archivo 'PROFT.DBF', as\xC3\xAD que no se puede "
                              "restaurar; la carpeta de trabajo queda como estaba\n");
  // The refused restore leaves the working folder as it was, and ~copias still holds a single
  // entry, so no copy was made for it.
  EXPECT_EQ(snapshot(qtemp.path()), before);
  EXPECT_EQ(files::list(qtemp.file("~copias")).size(), 1u);
}

// With no copies, copias still exits 0 with a sentence, while restaurar fails with exit 1.
TEST_F(Copias, WithoutCopiesTheToolSaysSo) {
  const Outcome listed = tool("copias");
  EXPECT_EQ(listed.exitCode, 0);
  EXPECT_EQ(listed.out, "No hay copias de tablas anteriores en '" + qtemp.path() + "'.\n");
  const Outcome restored = tool("restaurar");
  EXPECT_EQ(restored.exitCode, 1);
  EXPECT_EQ(restored.err,
            "transtempax: No hay copias de tablas anteriores en '" + qtemp.path() + "'\n");
}

// copias, restaurar and tabla with --json: one object each, read back by
// python's json module, accents included.
TEST_F(Copias, JsonOfCopiasRestaurarAndTablaReadsBack) {
  exportAs("primera.xml", school());
  exportAs("segunda.xml", commitSchool("Segunda"));

  const Outcome listed = tool("copias --json");
  ASSERT_EQ(listed.exitCode, 0) << listed.err;
  EXPECT_EQ(listed.err, "");
  // origen is null and fecha has 19 characters; sustituidas_por is the full path of the document
  // that replaced the copy.
  EXPECT_EQ(readJson(docs, listed.out,
                     "d['orden'], d['carpeta'], [(c['numero'], c['operacion'], c['programa'], "
                     "c['tablas'], c['origen'], c['sustituidas_por'], len(c['fecha'])) "
                     "for c in d['copias']]"),
            "copias " + qtemp.path() +
                " [(1, 'exportaci\xC3\xB3n', 'transtempax', ['ASIGNOMT', "
                "'PROFT', 'AULAT', 'GRUPOST', 'ASIGT', 'DIASHORAST'], None, '" +
                docs.file("segunda.xml") + "', 19)]\n");

  const Outcome restored = tool("restaurar 1 --json");
  ASSERT_EQ(restored.exitCode, 0) << restored.err;
  // Restoring copy 1 keeps the replaced tables as copy 2, reported in guardadas_en; the restored
  // copy's keys come in a fixed order, faltan included.
  EXPECT_EQ(readJson(docs, restored.out,
                     "d['orden'], d['restaurada']['numero'], d['guardadas_en'], "
                     "list(d['restaurada'])"),
            "restaurar 1 2 ['numero', 'fecha', 'operacion', 'programa', 'tablas', 'archivos', "
            "'origen', 'sustituidas_por', 'faltan']\n");

  // tabla reads a DBF file named directly, without --qtemp. Only the first two fields' name, type,
  // width and decimals are compared, along with all rows.
  const Outcome table = run(
      shellQuoted(TTS_TRANSTEMPAX) + " tabla --json " + shellQuoted(qtemp.file("PROFT.DBF")), docs);
  ASSERT_EQ(table.exitCode, 0) << table.err;
  EXPECT_EQ(readJson(docs, table.out,
                     "d['orden'], d['tabla'], d['registros'], [(c['nombre'], c['tipo'], "
                     "c['ancho'], c['decimales']) for c in d['campos']][:2], d['filas']"),
            "tabla " + qtemp.file("PROFT.DBF") +
                " 1 [('ABREV', 'C', 10, 0), ('NOMBRE', 'C', 80, 0)] [['APG', 'Pe\xC3\xB1"
                "a G\xC3\xB3mez, \xC3\x81ngela', '', '', 'E1', '2020-09-01']]\n");
}

struct CopiasUsage {
  const char* title;
  std::string arguments;
  std::string message;  // first line on stderr, in UTF-8
};

class CopiasUsageErrors : public Copias, public ::testing::WithParamInterface<CopiasUsage> {};

// After the two exports there is exactly one copy; each bad command must exit 2 and leave both the
// folder and that single copy as they were.
TEST_P(CopiasUsageErrors, ExitWithTwoAndTouchNothing) {
  exportAs("primera.xml", school());
  exportAs("segunda.xml", commitSchool("Segunda"));
  const auto before = snapshot(qtemp.path());
  const Outcome outcome = tool(GetParam().arguments);
  EXPECT_EQ(outcome.exitCode, 2);
  EXPECT_EQ(outcome.err.substr(0, outcome.err.find('\n')), "transtempax: " + GetParam().message);
  EXPECT_EQ(snapshot(qtemp.path()), before);
  EXPECT_EQ(files::list(qtemp.file("~copias")).size(), 1u);
}

// Tail shared by the invalid-number messages; "-1" is taken as an unknown option instead, and
// "123456789" is refused as a number.
const std::string kBadNumber =
    "' no es v\xC3\xA1lido: se escribe como lo muestra 'transtempax copias' (por ejemplo 3)";

INSTANTIATE_TEST_SUITE_P(
    Cases, CopiasUsageErrors,
    ::testing::Values(
        CopiasUsage{"Letters", "restaurar tres", "El n\xC3\xBAmero de copia 'tres" + kBadNumber},
        CopiasUsage{"Zero", "restaurar 0", "El n\xC3\xBAmero de copia '0" + kBadNumber},
        CopiasUsage{"Negative", "restaurar -1", "Opci\xC3\xB3n desconocida: -1"},
        CopiasUsage{"TooLong", "restaurar 123456789",
                    "El n\xC3\xBAmero de copia '123456789" + kBadNumber},
        CopiasUsage{"TwoNumbers", "restaurar 1 2", "Sobra el argumento: 2"},
        CopiasUsage{"ArgumentToCopias", "copias 1", "Sobra el argumento: 1"},
        CopiasUsage{"UnknownOption", "copias --formato", "Opci\xC3\xB3n desconocida: --formato"}),
    [](const ::testing::TestParamInfo<CopiasUsage>& p) { return std::string(p.param.title); });

}  // namespace
}  // namespace tts::testing
