// What an export changes, on real tables: the changes against the tables it
// replaced (and the copy that keeps them), a dry run that leaves the working
// folder byte for byte as it was, and the guard before a table is mostly
// emptied, with both answers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dbase/table.h"
#include "export/tables.h"
#include "system/text.h"
#include "tests/export/export_fixture.h"
#include "workfolder/copies.h"

namespace tts::testing {
namespace {

using Strings = std::vector<std::string>;

// Teachers by abbreviation and name; one room, one group, one subject.
std::string school(const std::vector<std::pair<std::string, std::string>>& teachers) {
  // Each teacher becomes one PROFESORES record coded "E" plus its 1-based position, so two
  // teachers give E1 and E2. The pair's second string, the name, goes before its first, the
  // abbreviation; that matches how the PROFT row in cli_test.cpp takes NOMBRE and ABREV from such
  // a record.
  std::vector<std::string> records;
  for (size_t i = 0; i < teachers.size(); ++i) {
    records.push_back(
        record({"E" + std::to_string(i + 1), "2020-09-01", teachers[i].second, teachers[i].first}));
  }
  // Every list but PROFESORES holds the same single row in each call, so between two exports only
  // PROFT can differ; the ASIGT check in the first test relies on this.
  return interchange(
      {list("MATERIAS", {record({"MAT", "MAT1", "", "Matem\xE1ticas"})}),
       list("PROFESORES", records), list("AULAS", {record({"D1", "A1", "Aula 1", ""})}),
       list("GRUPOS", {record({"U1", "1A", "M", "ESO", "1", "A"})}),
       list("ASIGNATURAS", {record({"MAT1", "1A", "A1", "M", "ESO", "1", "A", "60", "MAT"})}),
       list("TRAMOS", {tramo("L1", "55")})});
}

// Throwing instead of returning makes a test fail with the table's name when the comparison left
// that table out, rather than reading through a bad reference.
const TableChanges& tableOf(const Changes& changes, const std::string& name) {
  for (const TableChanges& t : changes.tables) {
    if (t.table == name)
      return t;
  }
  throw std::runtime_error("no table " + name);
}

// Gives one "CODE name" line per row, so a test can compare added or removed rows as one list of
// strings.
Strings named(const std::vector<RowName>& rows) {
  Strings out;
  for (const RowName& r : rows)
    out.push_back(r.code + " " + r.name);
  return out;
}

class ExportChanges : public ExportTest {
 protected:
  // The document is always written as escuela.xml, so each call replaces the previous one. The
  // start time is fixed at "08:00" and notices go to the fixture's notices, so only the choices
  // vary between calls.
  ExportSummary exportWith(const std::string& ansiXml, const ExportChoices& choices) {
    const std::string path = docs.write("escuela.xml", utf8FromAnsi(ansiXml));
    return runExport(
        readExportLists(path), qtemp.path(), [] { return std::string("08:00"); }, &notices, path,
        choices);
  }
};

// The first export replaces nothing, so its copy number is 0. The second keeps ANA's code with a
// longer name, drops LUIS and adds EVA, giving one row of each kind in PROFT.
TEST_F(ExportChanges, AgainstTheTablesItReplacedWithTheCopyThatKeepsThem) {
  const ExportSummary first = exportDocument(school({{"ANA", "Ana Gil"}, {"LUIS", "Luis Paz"}}));
  EXPECT_FALSE(tableOf(first.changes, "PROFT").existed);
  EXPECT_EQ(first.changes.copy, 0);
  const ExportSummary second =
      exportDocument(school({{"ANA", "Ana Gil Sol"}, {"EVA", "Eva Ruiz"}}));
  const TableChanges& proft = tableOf(second.changes, "PROFT");
  EXPECT_EQ(named(proft.added), (Strings{"EVA Eva Ruiz"}));
  EXPECT_EQ(named(proft.removed), (Strings{"LUIS Luis Paz"}));
  ASSERT_EQ(proft.changed.size(), 1u);
  EXPECT_EQ(proft.changed[0].row.code, "ANA");
  EXPECT_EQ(proft.changed[0].fields, (Strings{"NOMBRE"}));
  // ASIGT is built from the same assignment row both times, so it shows no changed rows.
  EXPECT_TRUE(tableOf(second.changes, "ASIGT").changed.empty());
  // The second export kept the replaced tables as a copy in the working folder, and the changes
  // carry that copy's number.
  const std::vector<copies::Copy> kept = copies::list(qtemp.path());
  ASSERT_FALSE(kept.empty());
  EXPECT_EQ(second.changes.copy, kept.front().number);
}

// The generator's MAXALUM, which the export leaves empty, is named as lost.
TEST_F(ExportChanges, ValuesTheGeneratorKeptAreNamedAsLost) {
  // The first export leaves AULAT's MAXALUM empty; the block below then writes AULAT again with
  // the same room and a capacity of 30.
  exportDocument(school({{"ANA", "Ana"}}));
  {
    // The same room as the generator keeps it, with its capacity.
    namespace aulat = exporting::aulat;
    exporting::createExportTable(qtemp.path(), aulat::kTable, aulat::kFields);
    dbase::Table table(qtemp.path(), aulat::kTable, dbase::Access::Exclusive);
    table.open();
    table.append();
    table.setString(aulat::ABREV.name, "A1");
    table.setString(aulat::NOMBRE.name, "Aula 1");
    table.setString(aulat::DEPCENTRO.name, "D1");
    table.setInteger(aulat::MAXALUM.name, 30);
    table.post();
    table.close();
  }
  // The export writes MAXALUM empty again, so the one old row loses that value; all other fields
  // match, so the row counts as unchanged.
  const ExportSummary summary = exportDocument(school({{"ANA", "Ana"}}));
  const TableChanges& aulat = tableOf(summary.changes, "AULAT");
  ASSERT_EQ(aulat.lost.size(), 1u);
  EXPECT_EQ(aulat.lost[0].field, "MAXALUM");
  EXPECT_EQ(aulat.lost[0].rows, 1u);
  EXPECT_TRUE(aulat.changed.empty());
}

TEST_F(ExportChanges, ADryRunChangesNothingAndTellsWhatWouldChange) {
  // Two equal exports leave a copy behind, so the dry run has a newest copy to count from.
  exportDocument(school({{"ANA", "Ana"}, {"LUIS", "Luis"}}));
  exportDocument(school({{"ANA", "Ana"}, {"LUIS", "Luis"}}));
  const auto before = snapshot(qtemp.path());
  ExportChoices dry;
  dry.simulate = true;
  const ExportSummary summary = exportWith(school({{"ANA", "Ana"}, {"EVA", "Eva"}}), dry);
  EXPECT_EQ(snapshot(qtemp.path()), before);
  EXPECT_EQ(named(tableOf(summary.changes, "PROFT").added), (Strings{"EVA Eva"}));
  // The dry run reports the number one past the newest copy, which is the number a real run would
  // use, yet it creates no copy.
  EXPECT_EQ(summary.changes.copy, copies::list(qtemp.path()).front().number + 1);
}

TEST_F(ExportChanges, TheGuardAsksBeforeATableIsMostlyEmptied) {
  // Going from three teachers to one keeps 1 of 3 rows by code, fewer than half, so the guard
  // asks.
  exportDocument(school({{"ANA", "Ana"}, {"LUIS", "Luis"}, {"EVA", "Eva"}}));
  const auto before = snapshot(qtemp.path());
  std::vector<std::string> asked;
  std::string question;  // as the window asks it
  ExportChoices no;
  // Records each table the guard asks about as "TABLE before kept", keeps the question text, and
  // answers no.
  no.shrink = [&](const std::vector<const TableChanges*>& tables) {
    question = shrinkQuestion(tables);
    for (const TableChanges* t : tables) {
      asked.push_back(t->table + " " + std::to_string(t->before) + " " + std::to_string(t->kept));
    }
    return false;
  };
  EXPECT_THROW_MSG(exportWith(school({{"ANA", "Ana"}}), no),
                   "La exportaci\xF3n dejar\xED"
                   "a en la tabla PROFT 1 de sus 3 filas. No se ha cambiado nada");
  EXPECT_EQ(asked, (Strings{"PROFT 3 1"}));
  EXPECT_EQ(question,
            "La exportaci\xF3n dejar\xED"
            "a en la tabla PROFT 1 de sus 3 filas.\n\nCompruebe que ha elegido el documento "
            "correcto. \xBF"
            "Desea sustituir las tablas de todos modos?");
  EXPECT_EQ(snapshot(qtemp.path()), before);

  asked.clear();
  // An empty teacher list leaves PROFT with no rows, which gives the "vacía" wording instead of a
  // count of kept rows.
  EXPECT_THROW_MSG(exportWith(school({}), no),
                   "La exportaci\xF3n dejar\xED"
                   "a vac\xED"
                   "a la tabla PROFT, que tiene 3 filas. No se ha cambiado nada");
  EXPECT_EQ(snapshot(qtemp.path()), before);

  // Answering yes lets the same shrinking export replace PROFT.
  ExportChoices yes;
  yes.shrink = [](const std::vector<const TableChanges*>&) { return true; };
  exportWith(school({{"ANA", "Ana"}}), yes);
  EXPECT_EQ(table("PROFT").column("ABREV"), (Strings{"ANA"}));
}

// Half of the rows kept by code is no reason to ask, nor is a first export.
TEST_F(ExportChanges, TheGuardIsNotAskedOtherwise) {
  ExportChoices never;
  // Any call to this guard fails the test. The first export has no old table, and the second keeps
  // ANA of ANA and LUIS, exactly half.
  never.shrink = [](const std::vector<const TableChanges*>&) -> bool {
    ADD_FAILURE() << "asked";
    return true;
  };
  exportWith(school({{"ANA", "Ana"}, {"LUIS", "Luis"}}), never);
  exportWith(school({{"ANA", "Ana"}, {"EVA", "Eva"}}), never);
  EXPECT_EQ(table("PROFT").column("ABREV"), (Strings{"ANA", "EVA"}));
}

}  // namespace
}  // namespace tts::testing
