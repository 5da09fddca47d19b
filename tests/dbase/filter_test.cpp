// The filter the import sets on SOLUC: "PROF= 'value'", quotes doubled,
// exact comparison, and where switching it moves the table.
#include "dbase/filter.h"

#include <string>
#include <vector>

#include "dbase/bytes.h"
#include "dbase/format.h"
#include "dbase/table.h"
#include "system/files.h"
#include "tests/support/testing.h"

namespace tts::dbase {
namespace {

using tts::testing::TempFolder;

TEST(DbaseFilterText, AcceptedFormsAndTheirValue) {
  struct Case {
    const char* expression;
    const char* field;
    const char* value;
  };
  const Case cases[] = {
      {"PROF= 'ANA'", "PROF", "ANA"},
      {"PROF='ANA'", "PROF", "ANA"},
      {"  prof  =   'A B'  ", "prof", "A B"},
      {"PROF= 'O''Neil'", "PROF", "O'Neil"},
      {"PROF= ''''", "PROF", "'"},
      {"PROF= ''", "PROF", ""},
      {"PROF= ' x '", "PROF", " x "},
      {"X_EMPLEADO= 'Peña'", "X_EMPLEADO", "Peña"},
  };
  for (const Case& c : cases) {
    std::optional<FilterExpression> parsed = parseFilter(c.expression);
    ASSERT_TRUE(parsed) << c.expression;
    EXPECT_EQ(parsed->field, c.field) << c.expression;
    EXPECT_EQ(parsed->value, c.value) << c.expression;
  }
}

TEST(DbaseFilterText, WrittenExpressionsReadBackAsTheirParts) {
  struct Case {
    const char* field;
    const char* value;
    const char* expression;
  };
  const Case cases[] = {
      {"PROF", "ANA", "PROF= 'ANA'"},
      {"PROF", "O'Neil", "PROF= 'O''Neil'"},
      {"PROF", "'", "PROF= ''''"},
      {"PROF", "''", "PROF= ''''''"},
      {"PROF", "", "PROF= ''"},
      {"PROF", " x ", "PROF= ' x '"},
      {"X_EMPLEADO", "Peña", "X_EMPLEADO= 'Peña'"},
  };
  for (const Case& c : cases) {
    const std::string expression = filterExpression(c.field, c.value);
    EXPECT_EQ(expression, c.expression) << c.value;
    std::optional<FilterExpression> parsed = parseFilter(expression);
    ASSERT_TRUE(parsed) << expression;
    EXPECT_EQ(parsed->field, c.field) << expression;
    EXPECT_EQ(parsed->value, c.value) << expression;
  }
}

TEST(DbaseFilterText, OtherFormsAreRefused) {
  for (const char* expression : {"PROF", "PROF=", "= 'A'", "PROF= A", "PROF= 'A", "PROF= 'A'B'",
                                 "PROF= 'A' AND DIA= '1'", "PROF<> 'A'", "PROF= \"A\""}) {
    EXPECT_FALSE(parseFilter(expression)) << expression;
  }
}

class DbaseFilter : public ::testing::Test {
 protected:
  void SetUp() override {
    createTable(dir.file("SOLUC.DBF"),
                {{"PROF", FieldType::String, 10}, {"DIA", FieldType::Integer, 0}});
    Table writer(dir.path(), "SOLUC", Access::Shared);
    writer.open();
    const std::pair<const char*, int> rows[] = {{"ANA", 1},  {"O'Neil", 2}, {"ana", 3},
                                                {"ANA ", 4}, {"ANA", 5},    {" ANA", 6}};
    for (const auto& [prof, dia] : rows) {
      writer.append();
      writer.setString("PROF", prof);
      writer.setInteger("DIA", dia);
      writer.post();
    }
    writer.close();
    table.open();
  }

  std::vector<int> days() {
    std::vector<int> seen;
    for (; !table.eof(); table.next())
      seen.push_back(table.asInteger("DIA"));
    return seen;
  }

  TempFolder dir;
  Table table{dir.path(), "SOLUC", Access::Exclusive};
};

TEST_F(DbaseFilter, SwitchingOnMovesToTheFirstPassingRowAndPassesExactMatchesOnly) {
  table.next();
  table.next();  // somewhere in the middle
  table.setFilter("PROF= 'ANA'");
  table.setFiltered(true);
  // "ANA " is stored as "ANA" (padding is not part of the text); "ana" and
  // " ANA" differ.
  EXPECT_EQ(days(), (std::vector<int>{1, 4, 5}));
  table.first();
  EXPECT_EQ(table.asInteger("DIA"), 1);
  EXPECT_EQ(table.recordCount(), 6u);
}

TEST_F(DbaseFilter, DoubledQuoteMatchesTheQuote) {
  table.setFiltered(true);
  table.setFilter("PROF= 'O''Neil'");
  EXPECT_EQ(days(), (std::vector<int>{2}));
}

TEST_F(DbaseFilter, ChangingTheTextWhileOnMovesAgainAndOffShowsAll) {
  table.setFilter("PROF= 'ana'");
  table.setFiltered(true);
  EXPECT_EQ(table.asInteger("DIA"), 3);
  table.next();
  EXPECT_TRUE(table.eof());
  table.setFilter("PROF= ' ANA'");
  EXPECT_EQ(days(), (std::vector<int>{6}));
  table.setFiltered(false);
  EXPECT_EQ(days(), (std::vector<int>{1, 2, 3, 4, 5, 6}));
}

TEST_F(DbaseFilter, NoPassingRowIsEndOfFile) {
  table.setFilter("PROF= 'LUIS'");
  table.setFiltered(true);
  EXPECT_TRUE(table.eof());
  table.first();
  EXPECT_TRUE(table.eof());
  EXPECT_THROW_HAS(table.asString("PROF"), "no tiene fila actual");
}

TEST_F(DbaseFilter, FilterSetBeforeOpenAppliesAtOpen) {
  table.close();
  table.setFilter("PROF= 'ANA'");
  table.setFiltered(true);
  table.open();
  EXPECT_EQ(days(), (std::vector<int>{1, 4, 5}));
}

TEST_F(DbaseFilter, NumericFieldsCompareTheirText) {
  table.setFilter("DIA= '5'");
  table.setFiltered(true);
  EXPECT_EQ(days(), (std::vector<int>{5}));
}

TEST_F(DbaseFilter, RowsAppendedWhileFilteredAreFilteredToo) {
  table.setFilter("PROF= 'ANA'");
  table.setFiltered(true);
  table.append();
  table.setString("PROF", "ANA");
  table.setInteger("DIA", 7);
  table.post();
  table.append();
  table.setString("PROF", "LUIS");
  table.setInteger("DIA", 8);
  table.post();
  table.first();
  EXPECT_EQ(days(), (std::vector<int>{1, 4, 5, 7}));
}

TEST_F(DbaseFilter, DeletedRowsStayHiddenAndEachFieldIsFilteredOnItsOwn) {
  // Mark the fourth record (ANA, day 4) deleted on disk, as another program
  // would, then walk the same table under filters on two fields in turn: the
  // rows found for one field must never be reused for the other.
  table.close();
  std::string bytes = dir.read("SOLUC.DBF");
  const auto* raw = reinterpret_cast<const uint8_t*>(bytes.data());
  const size_t headerLength = dbase::le16(raw + dbase::header::kHeaderLength);
  const size_t recordLength = dbase::le16(raw + dbase::header::kRecordLength);
  bytes[headerLength + 3 * recordLength] = '*';
  dir.write("SOLUC.DBF", bytes);
  table.open();
  table.setFilter("PROF= 'ANA'");
  table.setFiltered(true);
  EXPECT_EQ(days(), (std::vector<int>{1, 5}));
  table.setFilter("DIA= '4'");
  EXPECT_TRUE(table.eof());
  table.setFilter("DIA= '5'");
  EXPECT_EQ(days(), (std::vector<int>{5}));
  table.setFilter("PROF= 'ANA'");
  EXPECT_EQ(days(), (std::vector<int>{1, 5}));
}

TEST_F(DbaseFilter, BadExpressionsAndMissingFieldsAreErrorsThatChangeNothing) {
  const std::string soluc = files::pathForMessage(dir.file("SOLUC.DBF"));
  EXPECT_THROW_MSG(
      table.setFilter("PROF = ANA"),
      "Filtro no válido para la tabla '" + soluc + "': 'PROF = ANA' (se esperaba CAMPO= 'valor')");
  table.setFilter("PROF= 'O''Neil'");
  table.setFiltered(true);
  EXPECT_THROW_MSG(table.setFilter("PROFESOR= 'ANA'"),
                   "La tabla '" + soluc + "' no tiene el campo 'PROFESOR'");
  EXPECT_EQ(days(), (std::vector<int>{2}));  // the previous filter still holds

  table.setFiltered(false);
  table.setFilter("NADA= 'x'");  // checked when switched on
  EXPECT_THROW_MSG(table.setFiltered(true), "La tabla '" + soluc + "' no tiene el campo 'NADA'");
  EXPECT_EQ(days(), (std::vector<int>{1, 2, 3, 4, 5, 6}));
}

// A table far larger than what the table service reads at once (a window of
// records for passes in order, a cache of small blocks for jumps): every
// teacher's rows in record order with their own values, whichever order the
// teachers come in, with passes in order between them and a deleted record
// on disk.
TEST(DbaseFilterLarge, EveryTeachersRowsOfATableLargerThanWhatIsReadAtOnce) {
  TempFolder dir;
  constexpr int kRows = 100000;  // 2.2 MB: more than the blocks kept
  constexpr int kTeachers = 997;
  createTable(dir.file("SOLUC.DBF"),
              {{"PROF", FieldType::String, 10}, {"DIA", FieldType::Integer, 0}});
  {
    Table writer(dir.path(), "SOLUC", Access::Exclusive);
    writer.open();
    const int prof = writer.fieldIndex("PROF");
    const int dia = writer.fieldIndex("DIA");
    for (int i = 0; i < kRows; ++i) {
      writer.append();
      writer.setString(prof, "P" + std::to_string(i % kTeachers));
      writer.setInteger(dia, i);
      writer.post();
    }
    writer.close();
  }
  constexpr int kDeleted = 40000;
  std::string bytes = dir.read("SOLUC.DBF");
  const auto* raw = reinterpret_cast<const uint8_t*>(bytes.data());
  const size_t headerLength = dbase::le16(raw + dbase::header::kHeaderLength);
  const size_t recordLength = dbase::le16(raw + dbase::header::kRecordLength);
  bytes[headerLength + kDeleted * recordLength] = '*';
  dir.write("SOLUC.DBF", bytes);

  Table table(dir.path(), "SOLUC", Access::Exclusive);
  table.open();
  EXPECT_EQ(table.recordCount(), static_cast<size_t>(kRows - 1));
  const int dia = table.fieldIndex("DIA");
  // Teachers from the last back to the first, every seventh of them, then the
  // rest in order: jumps forward and back over the whole file.
  std::vector<int> order;
  for (int t = kTeachers - 1; t >= 0; t -= 7)
    order.push_back(t);
  for (int t = 0; t < kTeachers; ++t) {
    if ((kTeachers - 1 - t) % 7 != 0)
      order.push_back(t);
  }
  for (size_t n = 0; n < order.size(); ++n) {
    const int t = order[n];
    table.setFilter(filterExpression("PROF", "P" + std::to_string(t)));
    table.setFiltered(true);
    std::vector<int> seen, expected;
    for (; !table.eof(); table.next()) {
      seen.push_back(table.asInteger(dia));
      ASSERT_EQ(table.recordNumber(), static_cast<size_t>(seen.back()) + 1);
    }
    for (int i = t; i < kRows; i += kTeachers) {
      if (i != kDeleted)
        expected.push_back(i);
    }
    ASSERT_EQ(seen, expected) << "P" << t;
    if (n % 300 == 0) {
      table.setFiltered(false);
      int rows = 0;
      long long sum = 0;
      for (table.first(); !table.eof(); table.next(), ++rows)
        sum += table.asInteger(dia);
      EXPECT_EQ(rows, kRows - 1);
      EXPECT_EQ(sum, static_cast<long long>(kRows) * (kRows - 1) / 2 - kDeleted);
    }
  }
}

}  // namespace
}  // namespace tts::dbase
