// The comparison of an export's table with the one it replaces, read from
// their files, against the comparison of the same rows held whole: rows
// added, removed, changed and kept (repeated codes, rows in another order,
// deleted records), values lost, tables of another layout, and tables that
// are missing or cannot be read.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "dbase/table.h"
#include "export/old_tables.h"
#include "export/table_changes.h"
#include "tests/export/changes_lines.h"
#include "tests/support/testing.h"

namespace tts::exporting {
namespace {

using Strings = std::vector<std::string>;
using dbase::FieldDef;
using dbase::FieldType;

// Describes a table for writeTable to build: the field layout, rows given as text in field order,
// and the 0-based positions of records to mark deleted once the file is written.
struct TableShape {
  std::vector<FieldDef> fields;
  std::vector<Strings> rows;
  std::vector<size_t> deleted;  // records marked deleted after writing
};

// Builds the table with the dbase API, then marks deleted records by patching the file's bytes
// directly. This gives the comparisons deleted records that sit among live rows.
void writeTable(const std::string& folder, const std::string& name, const TableShape& shape) {
  dbase::createTable(folder + "/" + name + ".DBF", shape.fields);
  {
    dbase::Table table(folder, name, dbase::Access::Exclusive);
    table.open();
    for (const Strings& row : shape.rows) {
      table.append();
      for (size_t i = 0; i < row.size(); ++i) {
        // An empty value is never set, so the field keeps whatever append gave it.
        if (row[i].empty())
          continue;
        const auto at = static_cast<int>(i);
        // Integer and Float fields take numbers parsed from the text, so a row value that is not a
        // number there makes stoi or stod throw.
        switch (shape.fields[i].type) {
          case FieldType::Integer:
            table.setInteger(at, std::stoi(row[i]));
            break;
          case FieldType::Float:
            table.setFloat(at, std::stod(row[i]));
            break;
          default:
            table.setString(at, row[i]);
        }
      }
      table.post();
    }
    table.close();
  }
  if (shape.deleted.empty())
    return;
  std::fstream file(folder + "/" + name + ".DBF", std::ios::in | std::ios::out | std::ios::binary);
  uint8_t head[12];
  file.read(reinterpret_cast<char*>(head), sizeof head);
  // In the dBase header, bytes 8–9 hold the header length and bytes 10–11 the record length, both
  // little-endian.
  const size_t headerLength = head[8] | head[9] << 8;
  const size_t recordLength = head[10] | head[11] << 8;
  for (const size_t record : shape.deleted) {
    // Record positions count from 0, and the deletion flag is the record's first byte. For
    // example, with a header of 200 bytes and records of 50, record 3 is flagged at byte 350.
    file.seekp(static_cast<std::streamoff>(headerLength + record * recordLength));
    file.put('*');
  }
}

// The table as the comparison of rows held whole takes it.
TableRows readWhole(const std::string& folder, const std::string& name) {
  // exists reflects only whether the file can be opened, so a missing table returns with no fields
  // and no rows. Any Error while reading clears what was read so far and keeps only its message in
  // unreadable.
  TableRows rows;
  rows.table = name;
  std::ifstream probe(folder + "/" + name + ".DBF");
  rows.exists = probe.good();
  if (!rows.exists)
    return rows;
  try {
    dbase::Table table(folder, name, dbase::Access::Shared);
    table.open();
    for (const dbase::FieldInfo& field : table.fields())
      rows.fields.push_back(field.name);
    // Every field of every row the Table cursor visits is read back as text.
    for (table.first(); !table.eof(); table.next()) {
      Strings row;
      for (size_t i = 0; i < rows.fields.size(); ++i)
        row.push_back(table.asString(static_cast<int>(i)));
      rows.rows.push_back(row);
    }
  } catch (const Error& e) {
    rows.unreadable = e.what();
    rows.fields.clear();
    rows.rows.clear();
  }
  return rows;
}

// Flattens lost values to "FIELD rows" strings so a mismatch prints readably.
Strings lostOf(const TableChanges& t) {
  Strings out;
  for (const LostField& l : t.lost)
    out.push_back(l.field + " " + std::to_string(l.rows));
  return out;
}

// Checks every part of the file-based result against the whole-rows result. Row lists are compared
// through codes().
void expectSame(const TableChanges& files, const TableChanges& whole) {
  EXPECT_EQ(files.table, whole.table);
  EXPECT_EQ(files.existed, whole.existed);
  EXPECT_EQ(files.unreadable, whole.unreadable);
  EXPECT_EQ(files.before, whole.before);
  EXPECT_EQ(files.after, whole.after);
  EXPECT_EQ(files.kept, whole.kept);
  EXPECT_EQ(codes(files.added), codes(whole.added));
  EXPECT_EQ(codes(files.removed), codes(whole.removed));
  EXPECT_EQ(changedOf(files), changedOf(whole));
  // Changed rows are named too, by the new row.
  const auto changedNames = [](const TableChanges& t) {
    std::vector<RowName> rows;
    for (const ChangedRow& r : t.changed)
      rows.push_back(r.row);
    return codes(rows);
  };
  EXPECT_EQ(changedNames(files), changedNames(whole));
  EXPECT_EQ(lostOf(files), lostOf(whole));
}

// PROFT's layout: five text fields of fixed sizes and one Integer, DNI.
const std::vector<FieldDef> kTeacherFields = {
    {"ABREV", FieldType::String, 10},      {"NOMBRE", FieldType::String, 80},
    {"DEPART", FieldType::String, 40},     {"DNI", FieldType::Integer, 0},
    {"X_EMPLEADO", FieldType::String, 12}, {"F_TOMAPOS", FieldType::String, 10}};

// Teachers with repeated codes; `shift` changes some names and employee
// numbers, drops some rows and adds others, and turns the order around.
std::vector<Strings> teachers(int count, int shift, bool withDni) {
  // Codes repeat because k is taken modulo count/3+1. For example, with 600 rows there are 201
  // codes, so P0 stands for k = 0, 201 and 402.
  std::vector<Strings> rows;
  for (int i = 0; i < count; ++i) {
    // Dropping every seventh row (i % 7 == 3) gives the shifted list removed rows.
    if (shift && i % 7 == 3)
      continue;
    // A shifted list runs backwards. For example, with count 600, i = 0 gives k = 599 and code
    // P197. Names of k divisible by 5 move up by one, and employee numbers wrap at 9 instead of
    // 10.
    const int k = shift ? count - 1 - i : i;
    rows.push_back({"P" + std::to_string(k % (count / 3 + 1)),
                    "Nombre " + std::to_string(k + (shift && k % 5 == 0)), k % 4 ? "" : "Dep",
                    withDni && k % 6 == 0 ? std::to_string(k) : "",
                    "E" + std::to_string(k % (shift ? 9 : 10)), "F"});
  }
  // Only the shifted list gains NUEVO. Both lists end with a row whose code is empty.
  if (shift)
    rows.push_back({"NUEVO", "Nueva", "", "", "", ""});
  rows.push_back({"", "Sin abreviatura", "", "", "", ""});
  return rows;
}

TEST(TableFiles, CompareAsTheRowsHeldWhole) {
  std::vector<FieldDef> otherLayout = kTeacherFields;
  // The old table differs in three ways: NOMBRE is narrower, F_TOMAPOS is gone and TUTOR is added.
  otherLayout[1].size = 40;  // NOMBRE narrower
  otherLayout.pop_back();    // no F_TOMAPOS
  otherLayout.push_back({"TUTOR", FieldType::String, 1});
  std::vector<Strings> tutors = teachers(300, 0, true);
  for (size_t i = 0; i < tutors.size(); ++i) {
    // Each tutor row loses its F_TOMAPOS value and gains a TUTOR value, "S" on every third row.
    tutors[i].pop_back();
    tutors[i].push_back(i % 3 ? "" : "S");
  }
  const std::vector<FieldDef> subjectFields = {{"CASIG", FieldType::String, 10},
                                               {"CPROF", FieldType::String, 10},
                                               {"CGRUP", FieldType::String, 10},
                                               {"HORAS", FieldType::Float, 0},
                                               {"MATERIA", FieldType::String, 12}};
  std::vector<Strings> assignments, reassigned;
  for (int i = 0; i < 400; ++i) {
    // Every ninth row takes an hours value with many decimals, so the Float field is tested beyond
    // whole numbers.
    const std::string hours = i % 9 ? "1" : "0.8333333333";
    assignments.push_back({"MAT" + std::to_string(i % 50), i % 10 ? "" : "PRO",
                           "G" + std::to_string(i % 8), hours, "MAT"});
    // The reassigned list drops every eleventh assignment and clears CPROF everywhere. It also
    // changes HORAS to "2" where i % 13 == 0 and MATERIA to MATB where i % 17 == 0. For example, i
    // = 13 keeps its row but its HORAS goes from "1" to "2".
    if (i % 11)
      reassigned.push_back({"MAT" + std::to_string(i % 50), "", "G" + std::to_string(i % 8),
                            i % 13 ? hours : "2", i % 17 ? "MAT" : "MATB"});
  }
  // Rows that stay where they were for a while (values lost among them),
  // then rows of the same codes in another order; one row changed in the
  // middle; rows added or removed at the end.
  const std::vector<Strings> same = teachers(600, 0, true);
  const auto firstOf = [](const std::vector<Strings>& rows, size_t count) {
    return std::vector<Strings>(rows.begin(), rows.begin() + static_cast<std::ptrdiff_t>(count));
  };
  // The new table keeps the first 250 rows as they were, then takes rows 250 onward of the
  // reversed, shifted list.
  std::vector<Strings> sameThenMoved = firstOf(same, 250);
  const std::vector<Strings> moved = teachers(600, 1, false);
  sameThenMoved.insert(sameThenMoved.end(), moved.begin() + 250, moved.end());
  std::vector<Strings> oneChanged = same;
  // Only NOMBRE of row 300 differs between same and oneChanged.
  oneChanged[300][1] = "Otro nombre";
  struct Case {
    const char* what;
    const char* table;
    TableShape before, after;
  };
  const Case cases[] = {
      {"same layout, rows moved, repeated codes, values lost",
       "PROFT",
       {kTeacherFields, teachers(3000, 0, true), {}},
       {kTeacherFields, teachers(3000, 1, false), {}}},
      {"the same rows",
       "PROFT",
       {kTeacherFields, teachers(500, 0, false), {}},
       {kTeacherFields, teachers(500, 0, false), {}}},
      {"the same rows, then others",
       "PROFT",
       {kTeacherFields, same, {}},
       {kTeacherFields, sameThenMoved, {}}},
      {"one row changed in the middle",
       "PROFT",
       {kTeacherFields, same, {}},
       {kTeacherFields, oneChanged, {}}},
      {"rows added at the end",
       "PROFT",
       {kTeacherFields, firstOf(same, 400), {}},
       {kTeacherFields, same, {}}},
      {"rows removed at the end",
       "PROFT",
       {kTeacherFields, same, {}},
       {kTeacherFields, firstOf(same, 400), {}}},
      {"deleted records among the same rows",
       "PROFT",
       {kTeacherFields, same, {3, 100, 200}},
       {kTeacherFields, same, {3, 100, 201}}},
      {"another layout",
       "PROFT",
       {otherLayout, tutors, {}},
       {kTeacherFields, teachers(300, 1, false), {}}},
      {"deleted records",
       "PROFT",
       {kTeacherFields, teachers(300, 0, true), {0, 5, 6, 299}},
       {kTeacherFields, teachers(300, 0, false), {1, 2}}},
      {"an empty old table",
       "PROFT",
       {kTeacherFields, {}, {}},
       {kTeacherFields, teachers(20, 0, false), {}}},
      {"an empty new table",
       "PROFT",
       {kTeacherFields, teachers(20, 0, true), {}},
       {kTeacherFields, {}, {}}},
      {"a code of two fields and a float",
       "ASIGT",
       {subjectFields, assignments, {}},
       {subjectFields, reassigned, {}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets fresh folders, so no table from an earlier case is left behind.
    testing::TempFolder old, staged;
    writeTable(old.path(), c.table, c.before);
    writeTable(staged.path(), c.table, c.after);
    const Changes whole =
        compareTables({readWhole(old.path(), c.table)}, {readWhole(staged.path(), c.table)});
    // compareTables returns one entry per table given, so tables[0] is the one table compared.
    expectSame(compareTableFiles(old.path(), staged.path(), c.table), whole.tables[0]);
  }
}

// A missing table, one that cannot be read, and a staged table that cannot
// be read, on either side.
TEST(TableFiles, MissingAndUnreadableTables) {
  const TableShape some{kTeacherFields, teachers(40, 0, true), {}};
  // The file is 44 bytes long, and readWhole cannot read it; the assertions below check this.
  const std::string damaged = std::string("\x03\x7B\x01\x01", 4) + std::string(40, '\0');
  struct Case {
    const char* what;
    bool oldThere, oldDamaged, newDamaged;
    bool newCut;  // the staged file ends before the records its header counts
  };
  const Case cases[] = {
      {"no old table", false, false, false, false},
      {"old table damaged", true, true, false, false},
      {"new table damaged", true, false, true, false},
      {"new table cut short", true, false, false, true},
      {"no old table, new damaged", false, false, true, false},
      {"both damaged", true, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::TempFolder old, staged;
    if (c.oldThere)
      writeTable(old.path(), "PROFT", some);
    if (c.oldDamaged)
      old.write("PROFT.DBF", damaged);
    writeTable(staged.path(), "PROFT", some);
    if (c.newDamaged)
      staged.write("PROFT.DBF", damaged);
    if (c.newCut) {
      const std::string bytes = staged.read("PROFT.DBF");
      // Dropping the last 500 bytes leaves a header that counts more records than the file holds.
      staged.write("PROFT.DBF", bytes.substr(0, bytes.size() - 500));
    }
    const TableRows before = readWhole(old.path(), "PROFT");
    const TableRows after = readWhole(staged.path(), "PROFT");
    // These assertions check that each fixture reads as the case intends before the two
    // comparisons are set against each other.
    ASSERT_EQ(!before.unreadable.empty(), c.oldDamaged);
    ASSERT_EQ(!after.unreadable.empty(), c.newDamaged || c.newCut);
    TableRows asHeld = after;
    asHeld.fields.clear();  // a staged table that cannot be read: no fields
    // The old side always goes in as readWhole gave it. The staged side loses its fields only when
    // it cannot be read.
    const Changes whole = compareTables({before}, {after.unreadable.empty() ? after : asHeld});
    expectSame(compareTableFiles(old.path(), staged.path(), "PROFT"), whole.tables[0]);
  }
}

}  // namespace
}  // namespace tts::exporting
