// The comparison of an export's tables with the ones it replaces, on tables
// given in memory: rows added, removed and changed by code and name, repeated
// codes matched in order, values lost, and which tables the guard stops at.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "export/table_changes.h"
#include "tests/export/changes_lines.h"

namespace tts::exporting {
namespace {

using Strings = std::vector<std::string>;

TableRows proft(std::vector<Strings> rows,
                Strings fields = {"ABREV", "NOMBRE", "DEPART", "DNI", "X_EMPLEADO", "F_TOMAPOS"}) {
  return TableRows{"PROFT", true, "", std::move(fields), std::move(rows)};
}

TEST(TableChanges, RowsAddedRemovedAndChangedByCodeAndName) {
  const Changes changes = compareTables({proft({{"ANA", "Ana Gil", "", "", "E1", "F1"},
                                                {"LUIS", "Luis Paz", "", "", "E2", "F2"},
                                                {"EVA", "Eva Sol", "", "", "E3", "F3"}})},
                                        {proft({{"ANA", "Ana Gil", "", "", "E1", "F1"},
                                                {"EVA", "Eva Sol Ruiz", "", "", "E3", "F9"},
                                                {"PAU", "Pau Mir", "", "", "E4", "F4"}})});
  ASSERT_EQ(changes.tables.size(), 1u);
  const TableChanges& t = changes.tables[0];
  EXPECT_TRUE(t.existed);
  EXPECT_EQ(t.before, 3u);
  EXPECT_EQ(t.after, 3u);
  EXPECT_EQ(t.kept, 2u);
  EXPECT_EQ(codes(t.added), (Strings{"PAU Pau Mir"}));
  EXPECT_EQ(codes(t.removed), (Strings{"LUIS Luis Paz"}));
  EXPECT_EQ(changedOf(t), (Strings{"EVA NOMBRE F_TOMAPOS"}));
  EXPECT_TRUE(t.lost.empty());
}

// A repeated code is matched in order: the second old MAR is the second new
// one, and a third new MAR is added.
TEST(TableChanges, RepeatedCodesAreMatchedInOrder) {
  const Changes changes = compareTables(
      {proft({{"MAR", "Marta", "", "", "E1", ""}, {"MAR", "Mario", "", "", "E2", ""}})},
      {proft({{"MAR", "Marta", "", "", "E1", ""},
              {"MAR", "Mario", "", "", "E2", ""},
              {"MAR", "Marcos", "", "", "E3", ""}})});
  const TableChanges& t = changes.tables[0];
  EXPECT_EQ(codes(t.added), (Strings{"MAR Marcos"}));
  EXPECT_TRUE(t.removed.empty());
  EXPECT_TRUE(t.changed.empty());
}

// Fields the export leaves empty, and one the old table had beyond our
// layout, lose the values the old rows held; they are no change of a row.
TEST(TableChanges, ValuesTheExportDoesNotWriteAreLost) {
  const Changes changes = compareTables(
      {proft({{"ANA", "Ana", "Lengua", "123", "E1", "F1", "2"},
              {"EVA", "Eva", "", "0", "E2", "F2", ""},
              {"LUIS", "Luis", "Ciencias", "", "E3", "F3", " "}},
             {"ABREV", "NOMBRE", "DEPART", "DNI", "X_EMPLEADO", "F_TOMAPOS", "TUTOR"})},
      {proft({{"ANA", "Ana", "", "", "E1", "F1"}, {"EVA", "Eva", "", "", "E2", "F2"}})});
  const TableChanges& t = changes.tables[0];
  EXPECT_TRUE(t.changed.empty());
  Strings lost;
  for (const LostField& l : t.lost)
    lost.push_back(l.field + " " + std::to_string(l.rows));
  // DNI "0" is a value as the table service reads it.
  EXPECT_EQ(lost, (Strings{"DEPART 2", "DNI 2", "TUTOR 1"}));
}

TEST(TableChanges, AMissingOrUnreadableOldTable) {
  TableRows unreadable{"PROFT", true, "La tabla 'PROFT' está dañada", {}, {}};
  const Changes changes = compareTables(
      {unreadable}, {proft({{"ANA", "Ana", "", "", "", ""}}),
                     TableRows{"AULAT", true, "", {"ABREV", "NOMBRE"}, {{"A1", "Aula"}}}});
  ASSERT_EQ(changes.tables.size(), 2u);
  EXPECT_EQ(changes.tables[0].unreadable, "La tabla 'PROFT' está dañada");
  EXPECT_TRUE(changes.tables[0].added.empty());
  EXPECT_FALSE(changes.tables[1].existed);
  EXPECT_EQ(codes(changes.tables[1].added), (Strings{"A1 Aula"}));
  EXPECT_TRUE(shrinkingTables(changes).empty());
}

// ASIGT rows are known by subject and group together, named by MATERIA.
TEST(TableChanges, AssignmentsByTheirSubjectAndGroup) {
  const Strings fields = {"CASIG", "CPROF", "CGRUP", "CAULA", "HORAS", "NCONEX", "MATERIA"};
  const Changes changes = compareTables({TableRows{"ASIGT",
                                                   true,
                                                   "",
                                                   fields,
                                                   {{"MAT1", "GAR", "1A", "A1", "4", "", "MAT"},
                                                    {"MAT1", "", "1B", "A1", "4", "", "MAT"}}}},
                                        {TableRows{"ASIGT",
                                                   true,
                                                   "",
                                                   fields,
                                                   {{"MAT1", "", "1A", "A2", "4", "", "MAT"},
                                                    {"MAT1", "", "1C", "A1", "4", "", "MAT"}}}});
  const TableChanges& t = changes.tables[0];
  EXPECT_EQ(codes(t.added), (Strings{"MAT1/1C MAT"}));
  EXPECT_EQ(codes(t.removed), (Strings{"MAT1/1B MAT"}));
  EXPECT_EQ(changedOf(t), (Strings{"MAT1/1A CAULA"}));
  ASSERT_EQ(t.lost.size(), 1u);
  EXPECT_EQ(t.lost[0].field, "CPROF");
  EXPECT_EQ(t.lost[0].rows, 1u);
}

// The guard stops at a table left empty while it has rows, or keeping fewer
// than half of its rows by code; exactly half kept goes on.
TEST(TableChanges, ShrinkingTablesAreThoseMostlyEmptied) {
  auto rows = [](std::initializer_list<const char*> abbreviations) {
    std::vector<Strings> out;
    for (const char* a : abbreviations)
      out.push_back({a, "", "", "", "", ""});
    return out;
  };
  struct Case {
    std::vector<Strings> before, after;
    bool stops;
  };
  const Case cases[] = {
      {rows({"A", "B"}), rows({}), true},
      {rows({}), rows({}), false},
      {rows({}), rows({"A"}), false},
      {rows({"A", "B", "C", "D"}), rows({"A", "B"}), false},
      {rows({"A", "B", "C", "D"}), rows({"A", "X", "Y", "Z"}), true},
      {rows({"A", "B", "C"}), rows({"A"}), true},
      {rows({"A", "B", "C"}), rows({"A", "B"}), false},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Changes changes = compareTables({proft(cases[i].before)}, {proft(cases[i].after)});
    EXPECT_EQ(shrinkingTables(changes).size(), cases[i].stops ? 1u : 0u) << "case " << i;
  }
}

}  // namespace
}  // namespace tts::exporting
