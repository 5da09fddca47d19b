// The bundled sample school: its SOLUC.DBF is what tts_make_soluc makes, and
// examples/run-sample.sh exports and imports it with every code resolved.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "kit/run_program.h"
#include "system/files.h"
#include "tests/import/school.h"
#include "tests/support/testing.h"

namespace tts::testing {
namespace {

std::string sourceFile(const std::string& relative) {
  const char* root = std::getenv("TTS_SOURCE_DIR");
  return files::join(root ? root : ".", relative);
}

std::vector<uint8_t> withoutDate(std::vector<uint8_t> dbf) {
  // Bytes 1 to 3 of the header hold the day the table was written.
  for (size_t i = 1; i <= 3 && i < dbf.size(); ++i)
    dbf[i] = 0;
  return dbf;
}

TEST(ImportSample, SolucIsWhatTheGeneratorMakes) {
  TempFolder out;
  const kit::ProgramRun make = kit::runProgram({TTS_MAKE_SOLUC, out.path()});
  ASSERT_EQ(make.exitCode, 0) << make.err;
  EXPECT_EQ(withoutDate(files::readAll(out.file("SOLUC.DBF"))),
            withoutDate(files::readAll(sourceFile("examples/SOLUC.DBF"))));
}

TEST(ImportSample, RunsBothDirectionsWithEveryLessonResolved) {
  TempFolder tmp;
  const kit::ProgramRun sample = kit::runProgram(
      {"env", "TMPDIR=" + tmp.path(), "sh", sourceFile("examples/run-sample.sh"), TTS_TRANSTEMPAX});
  ASSERT_EQ(sample.exitCode, 0) << sample.err;
  const std::string& out = sample.out;
  // The one notice is the unplaced meeting; the duties have no group, which
  // is no notice. The summary names only the kinds that occurred.
  for (const char* line : {"Profesores: 6\nActividades: 70\nAvisos: 1, detallados en el informe:\n"
                           "  1 clase sin colocar\nInforme: "}) {
    EXPECT_NE(out.find(line), std::string::npos) << line << " missing in:\n" << out;
  }
  const std::string label = "Resultado: ";
  const size_t at = out.rfind(label);
  ASSERT_NE(at, std::string::npos) << out;
  const std::string result = out.substr(at + label.size(), out.find('\n', at) - at - label.size());
  EXPECT_TRUE(files::exists(files::folderPart(result) + "InformeExportacionescuela.html"));
  EXPECT_TRUE(files::exists(files::folderPart(result) + "InformeImportacionescuela.html"));
  EXPECT_FALSE(files::exists(sourceFile("examples/InformeExportacionescuela.html")))
      << "the source tree is only read";
  std::vector<std::string> lines = resultLines(result);
  ASSERT_EQ(lines.size(), 1u + 6u + 70u);
  EXPECT_EQ(lines[1], "EMPLEADO_1 100234|01/09/2019");
  // Teacher 6 (O'D): the filter with a quote finds its nine lessons and its
  // meeting; its unplaced meeting (day 0) is left out.
  EXPECT_EQ(lines[lines.size() - 11], "EMPLEADO_6 101678|01/09/2022");
  EXPECT_EQ(lines.back().rfind("ACTIVIDAD_10 ", 0), 0u) << lines.back();
}

}  // namespace
}  // namespace tts::testing
