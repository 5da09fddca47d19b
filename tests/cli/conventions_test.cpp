// The built transtempax against the conventions scripts rely on: a usage
// mistake is its line and a pointer to the help on standard error, exit 2;
// every error line begins with the program's name; an output that cannot be
// written (a full disk) is an error; each command's help tells its options
// with their defaults on this system; and with --json an error is one JSON
// object on standard output and nothing else.
#include <gtest/gtest.h>

#include <string>

#include "kit/run_program.h"
#include "tests/support/testing.h"

namespace tts::testing {
namespace {

using Outcome = kit::ProgramRun;
using kit::shellQuoted;

// The built tool run through the shell with these arguments.
Outcome transtempax(const std::string& arguments) {
  return kit::runShell(shellQuoted(TTS_TRANSTEMPAX) + " " + arguments);
}

struct UsageCase {
  const char* title;
  std::string arguments;
  std::string err;  // the whole standard error, UTF-8
};

class UsageMistake : public ::testing::TestWithParam<UsageCase> {};

TEST_P(UsageMistake, IsItsLineAndTheWayToTheHelpWithExitTwo) {
  const Outcome o = transtempax(GetParam().arguments);
  EXPECT_EQ(o.exitCode, 2);
  EXPECT_EQ(o.out, "");
  EXPECT_EQ(o.err, GetParam().err);
}

const std::string kGeneralHint =
    "Pruebe 'transtempax --help' para m\xC3\xA1s informaci\xC3\xB3n.\n";
std::string hint(const std::string& command) {
  return "Pruebe 'transtempax " + command + " --help' para m\xC3\xA1s informaci\xC3\xB3n.\n";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UsageMistake,
    ::testing::Values(
        UsageCase{"NoCommand", "", "transtempax: Falta la orden\n" + kGeneralHint},
        UsageCase{"UnknownCommand", "exporta",
                  "transtempax: Orden desconocida: exporta\n" + kGeneralHint},
        UsageCase{"UnknownCommandAskingForHelp", "exporta --help",
                  "transtempax: Orden desconocida: exporta\n" + kGeneralHint},
        UsageCase{"UnknownOption", "exportar a.xml --hora 08:00",
                  "transtempax: Opci\xC3\xB3n desconocida: --hora\n" + hint("exportar")},
        UsageCase{"MissingValue", "importar a.xml --qtemp",
                  "transtempax: Falta el valor de --qtemp\n" + hint("importar")},
        UsageCase{"MissingTable", "tabla",
                  "transtempax: Falta la tabla (ARCHIVO.DBF)\n" + hint("tabla")},
        UsageCase{"BadCopyNumber", "restaurar tres",
                  "transtempax: El n\xC3\xBAmero de copia 'tres' no es v\xC3\xA1lido: se escribe "
                  "como lo muestra 'transtempax copias' (por ejemplo 3)\n" +
                      hint("restaurar")},
        UsageCase{"HelpOfAnUnknownCommand", "ayuda exporta",
                  "transtempax: Orden desconocida: exporta\n" + hint("ayuda")}),
    [](const ::testing::TestParamInfo<UsageCase>& p) { return std::string(p.param.title); });

TEST(Errors, EveryLineBeginsWithTheProgramsName) {
  TempFolder folder;
  const Outcome missing = transtempax("tabla " + shellQuoted(folder.file("SOLUC.DBF")));
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_EQ(missing.out, "");
  EXPECT_EQ(missing.err,
            "transtempax: No se encuentra la tabla '" + folder.file("SOLUC.DBF") + "'\n");

  // A document that is not well-formed: the message names the file, line and
  // column, and whatever lines it takes, each begins with the name.
  const std::string doc = folder.write("malo.xml", "<?xml version=\"1.0\"?>\n<SERVICIO>\n<A></B>");
  const Outcome malformed =
      transtempax("exportar " + shellQuoted(doc) + " --qtemp " + shellQuoted(folder.path()));
  EXPECT_EQ(malformed.exitCode, 1);
  ASSERT_NE(malformed.err, "");
  EXPECT_EQ(malformed.err.back(), '\n');
  for (size_t at = 0; at < malformed.err.size(); at = malformed.err.find('\n', at) + 1)
    EXPECT_EQ(malformed.err.compare(at, 13, "transtempax: "), 0) << malformed.err;
}

// The help, the version and any other answer into a full disk: GNU tools
// fail there, so a script that saves the help learns it was not saved.
class FullDisk : public ::testing::TestWithParam<std::string> {};

TEST_P(FullDisk, IsAnErrorWithExitOne) {
  const Outcome o = transtempax(GetParam() + " >/dev/full");
  EXPECT_EQ(o.exitCode, 1);
  EXPECT_EQ(o.err,
            "transtempax: No se ha podido escribir la salida est\xC3\xA1ndar: no queda espacio en "
            "el disco\n");
}

INSTANTIATE_TEST_SUITE_P(Cases, FullDisk,
                         ::testing::Values("--help", "--version", "exportar --help", "ayuda tabla",
                                           "copias --qtemp /"));

// The defaults a command's help tells are this system's: the working folder
// follows the Wine prefix as the tool itself does.
struct DefaultCase {
  const char* title;
  std::string environment;
  std::string line;  // a line of `exportar --help`
};

class HelpDefaults : public ::testing::TestWithParam<DefaultCase> {};

TEST_P(HelpDefaults, AreThoseOfThisSystem) {
  const Outcome o = kit::runShell("env -u WINEPREFIX " + GetParam().environment + " " +
                                  shellQuoted(TTS_TRANSTEMPAX) + " exportar --help");
  ASSERT_EQ(o.exitCode, 0) << o.err;
  EXPECT_NE(o.out.find(GetParam().line), std::string::npos) << o.out;
  EXPECT_EQ(o.out.find("C:\\QTEMP"), std::string::npos) << o.out;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HelpDefaults,
    ::testing::Values(
        DefaultCase{"WinePrefix", "WINEPREFIX=/srv/tempaxin/wine",
                    "\n                       (si se omite: /srv/tempaxin/wine/drive_c/QTEMP)\n"},
        DefaultCase{"Home", "HOME=/home/jefatura",
                    "\n                       (si se omite: /home/jefatura/.wine/drive_c/QTEMP)\n"},
        DefaultCase{"StartTime", "",
                    "\n  --hora-inicio HH:MM  hora de inicio de la primera clase (si se omite: "
                    "08:00)\n"}),
    [](const ::testing::TestParamInfo<DefaultCase>& p) { return std::string(p.param.title); });

// Every help: no line wider than a terminal, an example in each command's,
// the general one listing every command on one line and sending the reader
// to the manual page rather than to files an installed tool does not have.
TEST(Help, FitsATerminalAndListsEveryCommandOnce) {
  // The default working folder of a short HOME: a long one could not fit.
  auto transtempax = [](const std::string& arguments) {
    return kit::runShell("env -u WINEPREFIX HOME=/home/ana " + shellQuoted(TTS_TRANSTEMPAX) + " " +
                         arguments);
  };
  const Outcome general = transtempax("--help");
  ASSERT_EQ(general.exitCode, 0);
  for (const char* command : {"exportar", "importar", "tabla", "copias", "restaurar", "ayuda"}) {
    const std::string line = "\n  " + std::string(command) + " ";
    EXPECT_NE(general.out.find(line), std::string::npos) << command;
    EXPECT_EQ(general.out.find(line), general.out.rfind(line)) << command;
    const Outcome own = transtempax("ayuda " + std::string(command));
    ASSERT_EQ(own.exitCode, 0) << command;
    EXPECT_NE(own.out.find("\nEjemplo"), std::string::npos) << own.out;
    EXPECT_NE(own.out.find("\n  transtempax " + std::string(command)), std::string::npos)
        << own.out;
    for (const std::string* text : {&general.out, &own.out}) {
      size_t start = 0;
      for (size_t end; (end = text->find('\n', start)) != std::string::npos; start = end + 1) {
        // Columns are characters: a UTF-8 continuation byte takes none.
        size_t columns = 0;
        for (size_t i = start; i < end; ++i)
          columns += ((*text)[i] & 0xC0) != 0x80;
        EXPECT_LE(columns, 79u) << text->substr(start, end - start);
      }
    }
  }
  EXPECT_NE(general.out.find("man transtempax"), std::string::npos) << general.out;
  EXPECT_EQ(general.out.find("docs/"), std::string::npos) << general.out;
}

// With --json every failure is one object with the one key "error", on
// standard output, whatever the command; standard error stays empty.
struct JsonErrorCase {
  const char* title;
  std::string arguments;
  int exitCode;
  std::string error;  // UTF-8
};

class JsonError : public ::testing::TestWithParam<JsonErrorCase> {};

TEST_P(JsonError, IsOneObjectAndNothingElse) {
  TempFolder folder;
  std::string arguments = GetParam().arguments;
  if (const size_t at = arguments.find("%d"); at != std::string::npos)
    arguments.replace(at, 2, shellQuoted(folder.path()));
  const Outcome o = transtempax(arguments);
  EXPECT_EQ(o.exitCode, GetParam().exitCode);
  EXPECT_EQ(o.err, "");
  folder.write("out.json", o.out);
  const kit::ProgramRun read =
      kit::runProgram({TTS_PYTHON, "-c",
                       "import json,sys; d=json.load(open(sys.argv[1], encoding='utf-8')); "
                       "assert list(d) == ['error'], d; print(d['error'])",
                       folder.file("out.json")});
  EXPECT_EQ(read.exitCode, 0) << o.out << read.err;
  std::string expected = GetParam().error;
  if (const size_t at = expected.find("%d"); at != std::string::npos)
    expected.replace(at, 2, folder.path());
  EXPECT_EQ(read.out, expected + "\n");
  EXPECT_EQ(o.out.find('\n'), o.out.size() - 1) << "one line: " << o.out;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, JsonError,
    ::testing::Values(
        JsonErrorCase{"TablaWithoutItsTable", "tabla --json", 2, "Falta la tabla (ARCHIVO.DBF)"},
        JsonErrorCase{"TablaMissing", "tabla NOESTA.DBF --json", 1,
                      "No se encuentra la tabla 'NOESTA.DBF'"},
        JsonErrorCase{"ExportarUnknownOption", "exportar a.xml --json --otra", 2,
                      "Opci\xC3\xB3n desconocida: --otra"},
        JsonErrorCase{"ImportarMissingDocument", "importar %d/no.xml --json", 1,
                      "No existe archivo: '%d/no.xml'"},
        JsonErrorCase{"CopiasMissingFolder", "copias --json --qtemp %d/QTEMP", 1,
                      "No existe la carpeta de trabajo '%d/QTEMP'"},
        JsonErrorCase{"RestaurarWithoutCopies", "restaurar --json --qtemp %d", 1,
                      "No hay copias de tablas anteriores en '%d'"},
        JsonErrorCase{"RestaurarBadNumber", "restaurar 0 --json", 2,
                      "El n\xC3\xBAmero de copia '0' no es v\xC3\xA1lido: se escribe como lo "
                      "muestra 'transtempax copias' (por ejemplo 3)"}),
    [](const ::testing::TestParamInfo<JsonErrorCase>& p) { return std::string(p.param.title); });

}  // namespace
}  // namespace tts::testing
