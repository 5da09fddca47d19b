// A failing import: the error names what failed, no result file is written (an
// older one stays as it was), and every table the import opened is closed
// again, so another program can take it for exclusive use.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "system/files.h"
#include "tests/import/import_fixture.h"

namespace tts::testing {
namespace {

// Every table the import reads. The checks below try each one, to find the damaged table named in
// the error or left open.
const char* const kTables[] = {"SOLUC",    "GRUPOST",    "PROFT", "AULAT",
                               "ASIGNOMT", "DIASHORAST", "ASIGT"};

// The table `name` rewritten without one of its fields.
void dropField(const std::string& folder, const std::string& name, const std::string& field,
               const std::vector<std::vector<std::string>>& rows) {
  // The field must be in the layout. The rows passed in must already match the shortened layout.
  std::vector<dbase::FieldDef> layout = layoutOf(name);
  layout.erase(std::find_if(layout.begin(), layout.end(),
                            [&](const dbase::FieldDef& f) { return f.name == field; }));
  writeTable(folder, name, layout, rows);
}

// SOLUC with DIA and HORA held as text, so that they can hold what is no number.
void solucWithTextDayAndHour(const std::string& folder, const std::string& dia,
                             const std::string& hora) {
  std::vector<dbase::FieldDef> layout = layoutOf("SOLUC");
  // Positions 1 and 2 of SOLUC's layout are DIA and HORA. They become three-character text so that
  // values such as "x" or "3.5" can be stored.
  layout[1] = {"DIA", dbase::FieldType::String, 3};
  layout[2] = {"HORA", dbase::FieldType::String, 3};
  // The first row is valid, so the failure comes from the second row's day or hour.
  writeTable(folder, "SOLUC", layout,
             {{"GAR", "1", "1", "", "A1", "1A", "MAT", "ESO", "1"},
              {"GAR", dia, hora, "", "A1", "1A", "MAT", "ESO", "1"}});
}

struct FailureCase {
  std::string name;
  std::function<void(ImportFixture&)> damage;  // applied to a good school and document
  // Every part must appear in the error message. Each part runs its own import.
  std::vector<std::string> messageParts;
};

std::vector<FailureCase> failureCases() {
  std::vector<FailureCase> cases;
  // Removing any one table must give an error that names it.
  for (const char* table : kTables) {
    cases.push_back(
        {std::string("Missing") + table,
         [table](ImportFixture& f) { files::removeQuietly(tableFile(f.qtemp.path(), table)); },
         {table}});
  }
  cases.push_back({"SolucLacksTarea",
                   [](ImportFixture& f) {
                     dropField(f.qtemp.path(), "SOLUC", "TAREA",
                               {{"GAR", "1", "1", "A1", "1A", "MAT", "ESO", "1"}});
                   },
                   {"SOLUC", "TAREA"}});
  cases.push_back({"ProftLacksAbrev",
                   [](ImportFixture& f) {
                     dropField(f.qtemp.path(), "PROFT", "ABREV", {{"", "", "", "E1", "F1"}});
                   },
                   {"PROFT", "ABREV"}});
  cases.push_back({"AsigtLacksMateria",
                   [](ImportFixture& f) {
                     dropField(f.qtemp.path(), "ASIGT", "MATERIA", {{"MAT", "", "1A"}});
                   },
                   {"ASIGT", "MATERIA"}});
  cases.push_back({"DiashorastLacksCoddiho",
                   [](ImportFixture& f) {
                     dropField(f.qtemp.path(), "DIASHORAST", "CODDIHO", {{"11", "1"}});
                   },
                   {"DIASHORAST", "CODDIHO"}});
  // The message quotes the value that would not convert.
  cases.push_back({"DiaIsNoNumber",
                   [](ImportFixture& f) { solucWithTextDayAndHour(f.qtemp.path(), "x", "1"); },
                   {"'x'"}});
  cases.push_back({"HoraIsNoNumber",
                   [](ImportFixture& f) { solucWithTextDayAndHour(f.qtemp.path(), "1", "3.5"); },
                   {"'3.5'"}});
  cases.push_back({"MalformedDocument",
                   [](ImportFixture& f) { f.docs.write("horario.xml", "<SERVICIO><SALIDAS>"); },
                   {"horario.xml"}});
  cases.push_back({"EmptyDocument",
                   [](ImportFixture& f) { f.docs.write("horario.xml", ""); },
                   {"horario.xml"}});
  cases.push_back({"DocumentWithoutSalidas",
                   [](ImportFixture& f) { f.docs.write("horario.xml", "<SERVICIO/>"); },
                   {"horario.xml"}});
  return cases;
}

// A prior result that must survive a failed import byte for byte.
const std::string kOlderResult = "<SERVICIO><SALIDAS/></SERVICIO>\n";

// Each damage case runs twice: with an older result file present and without one.
class ImportFailure : public ::testing::TestWithParam<std::tuple<FailureCase, bool>>,
                      public ImportFixture {};

TEST_P(ImportFailure, NamesTheFaultSavesNothingAndClosesTheTables) {
  const auto& [c, olderResult] = GetParam();
  twoTeacherSchool().writeTables(qtemp.path());
  docs.write("horario.xml", document);
  if (olderResult)
    docs.write("ResultadoTempaxhorario.xml", kOlderResult);
  // The damage is applied last, over the good school and document just written.
  c.damage(*this);

  for (const std::string& part : c.messageParts)
    EXPECT_THROW_HAS(import(), part);

  // Sorted, so the comparison does not depend on directory order.
  std::vector<std::string> entries = files::list(docs.path());
  std::sort(entries.begin(), entries.end());
  if (olderResult) {
    EXPECT_EQ(entries, (std::vector<std::string>{"ResultadoTempaxhorario.xml", "horario.xml"}));
    EXPECT_EQ(docs.read("ResultadoTempaxhorario.xml"), kOlderResult);
  } else {
    EXPECT_EQ(entries, std::vector<std::string>{"horario.xml"});
  }
  for (const char* table : kTables) {
    // A table the case removed cannot be opened and is skipped.
    if (!files::exists(tableFile(qtemp.path(), table)))
      continue;
    // An exclusive open succeeds only if the failed import closed this table.
    dbase::Table other(qtemp.path(), table, dbase::Access::Exclusive);
    EXPECT_NO_THROW(other.open()) << table << " was left open";
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, ImportFailure,
                         ::testing::Combine(::testing::ValuesIn(failureCases()), ::testing::Bool()),
                         [](const auto& tp) {
                           return std::get<0>(tp.param).name +
                                  (std::get<1>(tp.param) ? "_OlderResult" : "_NoResult");
                         });

class ImportLocked : public ::testing::Test, public ImportFixture {
 protected:
  void SetUp() override {
    twoTeacherSchool().writeTables(qtemp.path());
    docs.write("horario.xml", document);
  }
};

// Each table is held exclusively in turn. The holder closes at the end of each iteration, so only
// one table is held at a time.
TEST_F(ImportLocked, ATableHeldByAnotherProgramEndsTheImportNamingIt) {
  for (const char* table : kTables) {
    dbase::Table holder(qtemp.path(), table, dbase::Access::Exclusive);
    holder.open();
    EXPECT_THROW_HAS(import(), table);
    EXPECT_FALSE(files::exists(resultPath));
  }
  // Once no table is held, the same setup imports and writes the result.
  EXPECT_NO_THROW(import());
  EXPECT_TRUE(files::exists(resultPath));
}

// SOLUC is held, yet the error names the document. So the document is loaded before any table is
// opened.
TEST_F(ImportLocked, TheDocumentIsLoadedBeforeAnyTableIsOpened) {
  docs.write("horario.xml", "no es XML");
  dbase::Table holder(qtemp.path(), "SOLUC", dbase::Access::Exclusive);
  holder.open();
  EXPECT_THROW_HAS(import(), "horario.xml");
}

}  // namespace
}  // namespace tts::testing
