// `transtempax tabla`: the built tool run on real table files, its output
// compared with golden files (UTF-8). Native builds only.
#include <sys/wait.h>

#include <cstdio>

#include "dbase/table.h"
#include "kit/run_program.h"
#include "system/files.h"
#include "tests/dbase/dbf_bytes.h"
#include "tests/support/testing.h"

namespace tts::dbase {
namespace {

using tts::testing::DbfBytes;
using tts::testing::level7Double;
using tts::testing::level7Long;
using tts::testing::padded;
using tts::testing::TempFolder;

// Result of one run of the tool: the exit code from runShell, which stays -1 only if no code is
// filled in, and the captured output.
struct Outcome {
  int exitCode = -1;
  std::string out;  // stdout, then stderr when asked for
};

// Runs `transtempax tabla` in `folder` with the arguments (quoted for the
// shell as needed).
Outcome tool(const std::string& folder, const std::string& arguments, bool withErrors = false) {
  // The folder and the tool path are wrapped in single quotes so that each reaches the shell as
  // one word. Without withErrors, stderr goes to /dev/null, so out holds stdout alone and an error
  // message cannot spoil a comparison with a golden file.
  std::string command = "cd '" + folder + "' && '" + std::string(TTS_TRANSTEMPAX) + "' tabla " +
                        arguments + (withErrors ? " 2>&1" : " 2>/dev/null");
  const kit::ProgramRun run = kit::runShell(command);
  return {run.exitCode, run.out};
}

// Returns the file's bytes unchanged as a string, so the comparison with the tool's output is byte
// for byte, line endings included.
std::string golden(const std::string& name) {
  auto bytes = files::readAll(std::string(TTS_DBASE_TEST_DIR) + "/golden/" + name);
  return std::string(bytes.begin(), bytes.end());
}

TEST(Tabla, ShowsFieldsAndRowsOfOurTable) {
  TempFolder dir;
  createTable(dir.file("ASIGNOMT.DBF"), {{"COD", FieldType::String, 10},
                                         {"NOMBRE", FieldType::String, 40},
                                         {"HORAS", FieldType::Float, 0},
                                         {"NUM", FieldType::Integer, 0},
                                         {"ESTAREA", FieldType::Boolean, 0}});
  // The table is filled through Table and closed before the tool runs, so the tool reads only what
  // post() has written to disk.
  Table table(dir.path(), "ASIGNOMT", Access::Shared);
  table.open();
  table.append();
  table.setString("COD", "G100");
  table.setString("NOMBRE", "  Educación Física y Niñez");
  table.setFloat("HORAS", 61 / 60.0);
  table.setInteger("NUM", 3);
  table.setBoolean("ESTAREA", true);
  table.post();
  // The second row sets only COD and leaves the other fields as append() left them.
  table.append();
  table.setString("COD", "LE");
  table.post();
  table.close();

  // The name is given in lower case while the file was created as ASIGNOMT.DBF, and the run must
  // still succeed.
  Outcome result = tool(dir.path(), "asignomt.dbf");
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.out, golden("tabla_asignomt.txt"));
}

TEST(Tabla, ShowsALevelSevenTableWithDeletedRowsLeftOut) {
  TempFolder dir;
  DbfBytes bytes;
  // The table is built byte by byte. The second record carries '*' as its flag and must be missing
  // from the output, and the third record's PESO is eight zero bytes.
  bytes.level7("DB850ES0")
      .field("PROF", 'C', 8)
      .field("DIA", 'I', 4)
      .field("HORA", 'I', 4)
      .field("PESO", 'O', 8)
      .record(padded("Pe\xA4\x61", 8) + level7Long(1) + level7Long(3) + level7Double(2.5))
      .record(padded("BORRADO", 8) + level7Long(9) + level7Long(9) + level7Double(9), '*')
      .record(padded("O'Neil", 8) + level7Long(5) + level7Long(12) + std::string(8, '\0'));
  dir.write("SOLUC.DBF", bytes.build());

  Outcome result = tool(dir.path(), "SOLUC.DBF");
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.out, golden("tabla_soluc_nivel7.txt"));
}

TEST(Tabla, FailuresAndBadUsage) {
  TempFolder dir;
  // withErrors merges stderr into out, so the whole message is compared; a failing table ends with
  // exit code 1.
  Outcome missing = tool(dir.path(), "SOLUC.DBF", true);
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_EQ(missing.out, "transtempax: No se encuentra la tabla 'SOLUC.DBF'\n");

  // A four-byte file, which is shorter than the 32-byte header that the expected message cites.
  dir.write("ROTA.DBF", "\x03\x7C\x03\x05");
  Outcome damaged = tool(dir.path(), "ROTA.DBF", true);
  EXPECT_EQ(damaged.exitCode, 1);
  EXPECT_EQ(damaged.out,
            "transtempax: La tabla 'ROTA.DBF' est\xC3\xA1 da\xC3\xB1\x61\x64\x61: el archivo tiene "
            "4 bytes y la "
            "cabecera de una tabla dBase tiene 32\n");

  // Bad usage (no table, two tables, or an unknown option) ends with exit code 2, apart from the 1
  // of a table that fails.
  EXPECT_EQ(tool(dir.path(), "").exitCode, 2);
  EXPECT_EQ(tool(dir.path(), "A.DBF B.DBF").exitCode, 2);
  EXPECT_EQ(tool(dir.path(), "--todo A.DBF").exitCode, 2);
}

}  // namespace
}  // namespace tts::dbase
