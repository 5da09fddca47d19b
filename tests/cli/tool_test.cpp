// The built transtempax asked for help and its version, and given its options
// in the "--opción=valor" form on a real export and import.
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "kit/run_program.h"
#include "system/files.h"
#include "tests/support/testing.h"

namespace tts::testing {
namespace {

using Outcome = kit::ProgramRun;
using kit::shellQuoted;

// The built tool run through the shell with these arguments.
Outcome transtempax(const std::string& arguments, const TempFolder&) {
  // The path of the built tool is quoted, but the arguments pass to the shell as written, so
  // callers quote any path they put in them.
  return kit::runShell(shellQuoted(TTS_TRANSTEMPAX) + " " + arguments);
}

// The path of a file under examples/ in the source tree named by TTS_SOURCE_DIR, or under the
// working directory when that variable is unset.
std::string example(const std::string& name) {
  const char* source = std::getenv("TTS_SOURCE_DIR");
  return std::string(source ? source : ".") + "/examples/" + name;
}

// The whole file read in binary mode, 4096 bytes at a time; a file that cannot be opened gives an
// empty string rather than an error, so a missing example shows up in a later assertion.
std::string bytesOf(const std::string& path) {
  std::string bytes;
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f)
    return bytes;
  char buffer[4096];
  size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
    bytes.append(buffer, n);
  std::fclose(f);
  return bytes;
}

// The help asked for in every way: the general help lists the commands one
// line each; a command's help starts with its own synopsis. Both on standard
// output, in UTF-8, exit 0.
struct HelpCase {
  const char* title;
  std::string arguments;
  // The first line of standard output, newline included.
  std::string firstLine;
};

class AsksForHelp : public ::testing::TestWithParam<HelpCase> {};

TEST_P(AsksForHelp, GetsTheSpanishHelpOnStandardOutputAndExitsWithZero) {
  TempFolder folder;
  const Outcome o = transtempax(GetParam().arguments, folder);
  EXPECT_EQ(o.exitCode, 0) << o.err;
  EXPECT_EQ(o.err, "");
  // If the output has no newline, find gives npos, npos + 1 wraps to 0 and the substring is empty,
  // so the comparison fails instead of throwing.
  EXPECT_EQ(o.out.substr(0, o.out.find('\n') + 1), GetParam().firstLine) << o.out;
}

const std::string kGeneral = "Uso: transtempax ORDEN [ARGUMENTO] [OPCIONES]\n";
const std::string kExportar =
    "Uso: transtempax exportar DOCUMENTO.xml [--hora-inicio HH:MM] [--qtemp CARPETA]\n";
const std::string kImportar =
    "Uso: transtempax importar DOCUMENTO.xml [--qtemp CARPETA] [--json]\n";

// Help is found after a command, after its argument or after one of its options, and "ayuda X"
// gives the same synopsis as "X --help".
INSTANTIATE_TEST_SUITE_P(
    Cases, AsksForHelp,
    ::testing::Values(
        HelpCase{"Long", "--help", kGeneral}, HelpCase{"Short", "-h", kGeneral},
        HelpCase{"AyudaAlone", "ayuda", kGeneral},
        HelpCase{"AfterACommand", "exportar --help", kExportar},
        HelpCase{"AfterAnArgument", "importar a.xml -h", kImportar},
        HelpCase{"AfterAnOption", "importar --qtemp Q --help", kImportar},
        HelpCase{"AyudaOfACommand", "ayuda exportar", kExportar},
        HelpCase{"Tabla", "tabla --help", "Uso: transtempax tabla ARCHIVO.DBF [--json]\n"},
        HelpCase{"Copias", "copias -h", "Uso: transtempax copias [--qtemp CARPETA] [--json]\n"},
        HelpCase{"Restaurar", "ayuda restaurar",
                 "Uso: transtempax restaurar [N\xC3\x9AMERO] [--qtemp CARPETA] [--json]\n"},
        HelpCase{"Ayuda", "ayuda --help", "Uso: transtempax ayuda [ORDEN]\n"}),
    [](const ::testing::TestParamInfo<HelpCase>& p) { return std::string(p.param.title); });

TEST(Version, IsTheProjectsVersion) {
  TempFolder folder;
  const Outcome o = transtempax("--version", folder);
  EXPECT_EQ(o.exitCode, 0);
  // The version line is the program's name, the project's name in parentheses and the version the
  // build was configured with.
  EXPECT_EQ(o.out, std::string("transtempax (TransTempaxScolvia) ") + TTS_EXPECTED_VERSION + "\n");
}

TEST(EqualsForm, RunsTheExportAndTheImport) {
  TempFolder qtemp;
  TempFolder docs;
  // The document is copied into its own folder because the export writes its report beside it, as
  // the summary line checked below shows.
  const std::string doc = docs.write("escuela.xml", bytesOf(example("escuela.xml")));
  // Each path follows its '=' with no blank, so the shell joins the option and the quoted path
  // into one word.
  const Outcome exported = transtempax(
      "exportar " + shellQuoted(doc) + " --hora-inicio=09:15 --qtemp=" + shellQuoted(qtemp.path()),
      docs);
  ASSERT_EQ(exported.exitCode, 0) << exported.err;
  // The sample school exports without a notice, and the summary says so.
  EXPECT_EQ(exported.out.substr(exported.out.find("Avisos:")),
            "Avisos: ninguno\nInforme: " + docs.file("InformeExportacionescuela.html") + "\n");
  // The six tables the export is expected to write into the working folder.
  for (const char* table : {"ASIGNOMT", "PROFT", "AULAT", "GRUPOST", "ASIGT", "DIASHORAST"})
    EXPECT_TRUE(files::exists(qtemp.file(std::string(table) + ".DBF"))) << table;
  // Reading the written day-and-hour table back through the tool's own tabla command; finding
  // 09:15 shows --hora-inicio=09:15 reached the tables.
  const Outcome rows = transtempax("tabla " + shellQuoted(qtemp.file("DIASHORAST.DBF")), docs);
  ASSERT_EQ(rows.exitCode, 0) << rows.err;
  EXPECT_NE(rows.out.find("09:15"), std::string::npos) << rows.out;

  // The import reads SOLUC.DBF from the working folder, so a sample one is copied in first; here
  // the option comes before the document, the reverse of the export.
  qtemp.write("SOLUC.DBF", bytesOf(example("SOLUC.DBF")));
  const Outcome imported =
      transtempax("importar --qtemp=" + shellQuoted(qtemp.path()) + " " + shellQuoted(doc), docs);
  ASSERT_EQ(imported.exitCode, 0) << imported.err;
  EXPECT_TRUE(files::exists(docs.file("ResultadoTempaxescuela.xml")));
}

}  // namespace
}  // namespace tts::testing
