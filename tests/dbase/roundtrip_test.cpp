// Tables we write, reopened and read back: the exact layout on disk, the
// values, and the table operations the export and the import rely on.
#include <cmath>
#include <ctime>

#include "dbase/layout.h"
#include "dbase/table.h"
#include "system/files.h"
#include "tests/dbase/dbf_bytes.h"
#include "tests/support/testing.h"

namespace tts::dbase {
namespace {

using tts::testing::padded;
using tts::testing::right;
using tts::testing::TempFolder;

// The fields of the teaching-assignments table, one of each kind we write.
const std::vector<FieldDef> kAsig = {
    {"CASIG", FieldType::String, 10},  {"HORAS", FieldType::Float, 0},
    {"NUM", FieldType::Integer, 0},    {"ESTAREA", FieldType::Boolean, 0},
    {"NOMBRE", FieldType::String, 20},
};

// Assembles `size` bytes starting at `at` as a little-endian unsigned number, low byte first. For
// example, bytes C1 00 read with size 2 give 193. Callers pass offsets inside the file and a size
// of at most 4, so the result fits `uint32_t`.
uint32_t le(const std::string& bytes, size_t at, size_t size) {
  uint32_t value = 0;
  for (size_t i = 0; i < size; ++i) {
    value |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + i])) << (8 * i);
  }
  return value;
}

TEST(DbaseWrite, NewTableHasTheEngineLevelFourHeaderByteForByte) {
  TempFolder dir;
  createTable(dir.file("ASIGT.DBF"), kAsig);
  const std::string bytes = dir.read("ASIGT.DBF");

  // The header is the 32-byte file header, plus one 32-byte descriptor per field, plus one
  // terminator byte. For the five fields of kAsig that is 193 bytes. A table with no rows adds
  // only the end-of-file marker, so the file is 194 bytes.
  const size_t headerLength = 32 + 32 * kAsig.size() + 1;
  ASSERT_EQ(bytes.size(), headerLength + 1);
  EXPECT_EQ(static_cast<uint8_t>(bytes[0]), 0x03);
  std::time_t now = std::time(nullptr);
  const std::tm* local = std::localtime(&now);
  // `tm_year` counts years since 1900, so byte 1 holds the year minus 1900; bytes 2 and 3 hold the
  // month (1 to 12) and the day of today's local date.
  EXPECT_EQ(static_cast<uint8_t>(bytes[1]), local->tm_year);
  EXPECT_EQ(static_cast<uint8_t>(bytes[2]), local->tm_mon + 1);
  EXPECT_EQ(static_cast<uint8_t>(bytes[3]), local->tm_mday);
  // Bytes 4 to 7 hold the record count, which is zero for a new table; bytes 8 and 9 hold the
  // header length, and bytes 10 and 11 the record length.
  EXPECT_EQ(le(bytes, 4, 4), 0u);
  EXPECT_EQ(le(bytes, 8, 2), headerLength);
  // The record length is one leading flag byte plus each field's width: 10 and 20 for the strings,
  // 20 for the Float, 11 for the Integer and 1 for the Boolean, which is 63.
  EXPECT_EQ(le(bytes, 10, 2), 1u + 10 + 20 + 11 + 1 + 20);
  for (size_t i = 12; i < 32; ++i) {
    if (i == 29)
      continue;
    EXPECT_EQ(bytes[i], 0) << "header byte " << i;  // 28: no production index
  }
  // Byte 29 is the driver byte; it is the only one of bytes 12 to 31 that is not zero.
  EXPECT_EQ(static_cast<uint8_t>(bytes[29]), 0x58);

  struct Expected {
    const char* name;
    char type;
    int width;
    int decimals;
  };
  const Expected expected[] = {{"CASIG", 'C', 10, 0},
                               {"HORAS", 'N', 20, 4},
                               {"NUM", 'N', 11, 0},
                               {"ESTAREA", 'L', 1, 0},
                               {"NOMBRE", 'C', 20, 0}};
  // Each descriptor starts at 32 + 32 * f. Its name is NUL-padded to 11 bytes, followed by the
  // type letter, four zero bytes, the width at 16, the decimals at 17 and 14 zero bytes.
  for (size_t f = 0; f < 5; ++f) {
    const std::string d = bytes.substr(32 + 32 * f, 32);
    EXPECT_EQ(d.substr(0, 11), padded(expected[f].name, 11, '\0'));
    EXPECT_EQ(d[11], expected[f].type);
    EXPECT_EQ(d.substr(12, 4), std::string(4, '\0'));
    EXPECT_EQ(static_cast<uint8_t>(d[16]), expected[f].width);
    EXPECT_EQ(static_cast<uint8_t>(d[17]), expected[f].decimals);
    EXPECT_EQ(d.substr(18), std::string(14, '\0'));
  }
  // The last header byte, 0x0D, ends the descriptor list; the 0x1A that follows it is the
  // end-of-file marker, which sits right after the header when there are no rows.
  EXPECT_EQ(bytes[headerLength - 1], '\x0D');
  EXPECT_EQ(bytes[headerLength], '\x1A');
}

TEST(DbaseWrite, PostedRowsAreWrittenInOrderWithExactRecordBytes) {
  TempFolder dir;
  createTable(dir.file("ASIGT.DBF"), kAsig);
  Table table(dir.path(), "ASIGT", Access::Shared);
  table.open();
  table.append();
  table.setString("CASIG", "MAT1");
  table.setFloat("HORAS", 61.0 / 60);
  table.setInteger("NUM", -42);
  table.setBoolean("ESTAREA", true);
  table.setString("NOMBRE", "Educación Física y Niñez");  // cut to 20
  table.post();
  table.append();  // nothing set: blanks for every field
  table.post();
  table.append();
  table.setBoolean("ESTAREA", false);
  table.setInteger("NUM", 2147483647);
  table.setFloat("HORAS", -0.00001);  // rounds to zero: written unsigned
  table.post();
  table.close();

  const std::string bytes = dir.read("ASIGT.DBF");
  const size_t headerLength = 32 + 32 * 5 + 1;
  const size_t recordLength = 63;
  ASSERT_EQ(bytes.size(), headerLength + 3 * recordLength + 1);
  EXPECT_EQ(le(bytes, 4, 4), 3u);
  // Each record opens with a blank flag byte. Strings are left-aligned and space-padded, numbers
  // are right-aligned, and 61/60 rounds to 4 decimals as 1.0167. True is stored as "T".
  EXPECT_EQ(bytes.substr(headerLength, recordLength), std::string(" ") + "MAT1      " +
                                                          right("1.0167", 20) + right("-42", 11) +
                                                          "T" + "Educación Física y N");
  // A posted row with nothing set is 63 spaces: the flag and every field are blank, including the
  // numbers, so an unset number is not written as zero.
  EXPECT_EQ(bytes.substr(headerLength + recordLength, recordLength), std::string(63, ' '));
  // A Boolean set to false is stored as "F", unlike the blank of an unset one. -0.00001 becomes an
  // unsigned "0.0000", and the largest `int32_t` fills all 10 digits of the 11-wide field.
  EXPECT_EQ(bytes.substr(headerLength + 2 * recordLength, recordLength),
            std::string(" ") + std::string(10, ' ') + right("0.0000", 20) +
                right("2147483647", 11) + "F" + std::string(20, ' '));
  EXPECT_EQ(bytes.back(), '\x1A');
}

// A writer of many rows looks its fields up once and sets them by index: the
// same bytes on disk as setting them by name, for every kind of field and
// value, including values a field cuts or leaves blank.
TEST(DbaseWrite, SettingByIndexWritesTheSameBytesAsByName) {
  // One row's values, set in the same order on both tables.
  struct Row {
    std::string casig;
    double horas;
    int32_t num;
    bool estarea;
    std::string nombre;
    std::string numText;  // set as text after the number: the last set wins
  };
  // The rows cover the cases this test must match. Accented text that gets cut, empty strings, a
  // code longer than its 10-wide field, a Float that rounds to zero, the `int32_t` maximum, and
  // numbers overwritten by text with blanks or a sign.
  const Row rows[] = {
      {"MAT1", 61.0 / 60, -42, true, "Educación Física y Niñez", ""},
      {"", 0, 0, false, "", "  17 "},
      {"G439      X", -0.00001, 2147483647, true, "Año", "-3"},
  };
  TempFolder dir;
  for (const char* name : {"BYNAME.DBF", "BYINDEX.DBF"})
    createTable(dir.file(name), kAsig);
  {
    Table table(dir.path(), "BYNAME", Access::Shared);
    table.open();
    for (const Row& r : rows) {
      table.append();
      table.setString("CASIG", r.casig);
      table.setFloat("HORAS", r.horas);
      table.setInteger("NUM", r.num);
      if (!r.numText.empty())
        table.setString("NUM", r.numText);
      table.setBoolean("ESTAREA", r.estarea);
      table.setString("NOMBRE", r.nombre);
      table.post();
    }
  }
  {
    Table table(dir.path(), "BYINDEX", Access::Shared);
    table.open();
    // Field names are matched regardless of letter case, so "casig" resolves to the same index as
    // "CASIG".
    const int casig = table.fieldIndex("casig"), horas = table.fieldIndex("HORAS"),
              num = table.fieldIndex("NUM"), estarea = table.fieldIndex("ESTAREA"),
              nombre = table.fieldIndex("NOMBRE");
    for (const Row& r : rows) {
      table.append();
      table.setString(casig, r.casig);
      table.setFloat(horas, r.horas);
      table.setInteger(num, r.num);
      if (!r.numText.empty())
        table.setString(num, r.numText);
      table.setBoolean(estarea, r.estarea);
      table.setString(nombre, r.nombre);
      table.post();
    }
  }
  const std::string byName = dir.read("BYNAME.DBF");
  // The size is the 193-byte header, plus 3 records of 63 bytes, plus the end marker: 383 bytes.
  ASSERT_EQ(byName.size(), 32 + 32 * 5 + 1 + 3 * 63 + 1u);
  // Byte-for-byte equality covers the header too, including its date and record count.
  EXPECT_EQ(dir.read("BYINDEX.DBF"), byName);
}

TEST(DbaseWrite, SettingByAnIndexOutsideTheFieldsOrWithoutAPendingRowIsRefused) {
  TempFolder dir;
  createTable(dir.file("PROFT.DBF"), {{"ABREV", FieldType::String, 10}});
  const std::string proft = files::pathForMessage(dir.file("PROFT.DBF"));
  Table table(dir.path(), "PROFT", Access::Shared);
  table.open();
  // Setting a value before `append()` is refused, because there is no pending row to write into.
  EXPECT_THROW_MSG(table.setString(0, "x"),
                   "La tabla '" + proft + "' no tiene ninguna fila nueva en edición");
  table.append();
  // Valid indexes run from 0 to the field count minus 1; refused indexes are shown in the message
  // as '#n', negative ones included.
  EXPECT_THROW_MSG(table.setString(1, "x"), "La tabla '" + proft + "' no tiene el campo '#1'");
  EXPECT_THROW_MSG(table.setInteger(-1, 1), "La tabla '" + proft + "' no tiene el campo '#-1'");
  EXPECT_THROW_MSG(table.setBoolean(7, true), "La tabla '" + proft + "' no tiene el campo '#7'");
  // The refused sets leave the pending row usable, and it still posts normally.
  table.setString(0, "ANA");
  table.post();
  table.close();
  Table again(dir.path(), "PROFT", Access::Exclusive);
  again.open();
  EXPECT_EQ(again.asString("ABREV"), "ANA");
  EXPECT_EQ(again.recordCount(), 1u);
}

TEST(DbaseWrite, ReopenedTableGivesFieldsAndValuesBack) {
  TempFolder dir;
  createTable(dir.file("ASIGT.DBF"), kAsig);
  {
    // The table name may carry its extension ("ASIGT.DBF") or differ in case ("asigt" below); both
    // open the same file.
    Table table(dir.path(), "ASIGT.DBF", Access::Shared);
    table.open();
    table.append();
    table.setString("casig", " G100 ");  // field names in any letter case
    table.setFloat("HORAS", 2.5);
    table.setInteger("NUM", 7);
    table.setBoolean("ESTAREA", true);
    table.setString("NOMBRE", "Año");
    table.post();
    table.append();
    table.setString("CASIG", "X");
    table.post();
  }  // the destructor closes and writes

  Table table(dir.path(), "asigt", Access::Exclusive);
  table.open();
  const std::vector<FieldInfo>& fields = table.fields();
  ASSERT_EQ(fields.size(), 5u);
  EXPECT_EQ(fields[1].name, "HORAS");
  EXPECT_EQ(fields[1].type, 'N');
  EXPECT_EQ(fields[1].width, 20);
  EXPECT_EQ(fields[1].decimals, 4);
  EXPECT_EQ(fields[3].type, 'L');
  EXPECT_EQ(table.recordCount(), 2u);

  ASSERT_FALSE(table.eof());
  EXPECT_EQ(table.asString("CASIG"), " G100");  // leading blanks stay, padding goes
  EXPECT_EQ(table.asString("HORAS"), "2.5");
  EXPECT_EQ(table.asFloat("HORAS"), 2.5);
  EXPECT_EQ(table.asString("NUM"), "7");
  EXPECT_EQ(table.asInteger("NUM"), 7);
  EXPECT_TRUE(table.asBoolean("ESTAREA"));
  // A Boolean that is set reads as "True" in text, while an unset one reads as an empty string and
  // `asBoolean` gives false.
  EXPECT_EQ(table.asString("ESTAREA"), "True");
  EXPECT_EQ(table.asString(table.fieldIndex("nombre")), "Año");

  table.next();
  ASSERT_FALSE(table.eof());
  EXPECT_EQ(table.asString("CASIG"), "X");
  EXPECT_EQ(table.asString("HORAS"), "");  // never set: no value
  EXPECT_EQ(table.asFloat("HORAS"), 0);
  EXPECT_EQ(table.asInteger("NUM"), 0);
  EXPECT_FALSE(table.asBoolean("ESTAREA"));
  EXPECT_EQ(table.asString("ESTAREA"), "");
  table.next();
  EXPECT_TRUE(table.eof());
  // Calling `next()` at the end is harmless and stays at the end, and `first()` goes back to the
  // first row.
  table.next();
  EXPECT_TRUE(table.eof());
  table.first();
  EXPECT_EQ(table.asString("CASIG"), " G100");
}

TEST(DbaseWrite, FloatReadsBackExactlyUntilCloseAndAsStoredAfterwards) {
  TempFolder dir;
  createTable(dir.file("ASIGT.DBF"), kAsig);
  Table table(dir.path(), "ASIGT", Access::Shared);
  table.open();
  table.append();
  table.setFloat("HORAS", 61 / 60.0);
  // Until the table is closed, a float reads back as the exact double that was set, not the
  // 4-decimal text it will be stored as.
  EXPECT_EQ(table.asFloat("HORAS"), 61.0 / 60);  // before post: the value as set
  EXPECT_EQ(std::ceil(table.asFloat("HORAS")), 2);
  table.post();
  EXPECT_EQ(table.asFloat("HORAS"), 61.0 / 60);  // posted, not yet on disk
  table.first();
  EXPECT_EQ(table.asFloat("HORAS"), 61.0 / 60);
  // In text, the exact value shows 15 significant digits; only after close and reopen does the
  // stored 1.0167 come back.
  EXPECT_EQ(table.asString("HORAS"), "1.01666666666667");
  table.close();
  table.open();
  EXPECT_EQ(table.asFloat("HORAS"), 1.0167);
  EXPECT_EQ(table.asString("HORAS"), "1.0167");
}

TEST(DbaseWrite, NumberThatDoesNotFitIsAnErrorAtPostNamingTableAndField) {
  TempFolder dir;
  createTable(dir.file("ASIGT.DBF"), kAsig);
  Table table(dir.path(), "ASIGT", Access::Shared);
  table.open();
  table.append();
  table.setString("CASIG", "A");
  // 1e16 needs 17 integer digits, a point and 4 decimals, which is 22 characters, more than the
  // width of 20. The error surfaces at `post()`, not at `setFloat()`.
  table.setFloat("HORAS", 1e16);  // 17 digits and 4 decimals: 22 > 20
  EXPECT_THROW_MSG(table.post(), "No se puede guardar en el campo 'HORAS' de la tabla '" +
                                     files::pathForMessage(table.path()) +
                                     "': el número 1E16 no cabe en un campo N 20.4");
  // The failed post keeps the row pending, so correcting the value and posting again stores
  // exactly one row.
  table.setFloat("HORAS", 999999999999999.0);  // 15 digits + ".0000" = 20: fits
  table.post();
  table.close();
  table.open();
  EXPECT_EQ(table.recordCount(), 1u);
  // Reading as text drops the stored ".0000" decimals.
  EXPECT_EQ(table.asString("HORAS"), "999999999999999");
}

TEST(DbaseWrite, PendingRowIsDroppedAtCloseAndPostedByTheNextAppend) {
  TempFolder dir;
  createTable(dir.file("T.DBF"), {{"COD", FieldType::String, 5}});
  Table table(dir.path(), "T", Access::Shared);
  table.open();
  table.append();
  table.setString("COD", "uno");
  table.append();  // posts "uno"
  // `append()` posts the previous pending row only if something was set in it. An explicit
  // `post()` of an empty row, as in the record-bytes test, does write a blank row.
  table.append();  // nothing set in the previous one: dropped
  table.setString("COD", "dos");
  table.post();
  table.append();
  table.setString("COD", "tres");
  // `close()` drops a pending row that was never posted, so only "uno" and "dos" remain.
  table.close();  // "tres" never posted
  table.open();
  EXPECT_EQ(table.recordCount(), 2u);
  EXPECT_EQ(table.asString("COD"), "uno");
  table.next();
  EXPECT_EQ(table.asString("COD"), "dos");
}

TEST(DbaseWrite, AppendingToAnExistingTableKeepsItsRows) {
  TempFolder dir;
  createTable(dir.file("T.DBF"), {{"N", FieldType::Integer, 0}});
  // Each session reopens the file and appends after the rows already there.
  for (int session = 0; session < 3; ++session) {
    Table table(dir.path(), "T", Access::Exclusive);
    table.open();
    for (int i = 0; i < 2; ++i) {
      table.append();
      table.setInteger("N", session * 10 + i);
      table.post();
    }
    table.close();
  }
  Table table(dir.path(), "T", Access::Shared);
  table.open();
  std::vector<int> values;
  for (table.first(); !table.eof(); table.next())
    values.push_back(table.asInteger("N"));
  EXPECT_EQ(values, (std::vector<int>{0, 1, 10, 11, 20, 21}));
  // The size is the 65-byte header, plus 6 records of 12 bytes (flag plus the 11-wide Integer),
  // plus a single end marker: 138 bytes. Each reopened session must overwrite the old marker
  // rather than leave one behind.
  EXPECT_EQ(dir.read("T.DBF").size(), 32 + 32 + 1 + 6 * 12 + 1u);
}

TEST(DbaseWrite, CreateReplacesATableOfTheSameNameWhateverItsLetterCase) {
  TempFolder dir;
  createTable(dir.file("ASIGNOMT.DBF"), {{"COD", FieldType::String, 10}});
  {
    Table table(dir.path(), "ASIGNOMT", Access::Shared);
    table.open();
    table.append();
    table.setString("COD", "viejo");
    table.post();
  }
  // Creating over an existing table throws away both its rows and its fields.
  createTable(dir.file("ASIGNOMT.DBF"), {{"MATERIA", FieldType::String, 12}});
  Table table(dir.path(), "ASIGNOMT", Access::Shared);
  table.open();
  EXPECT_TRUE(table.eof());
  EXPECT_EQ(table.recordCount(), 0u);
  ASSERT_EQ(table.fields().size(), 1u);
  EXPECT_EQ(table.fields()[0].name, "MATERIA");
  table.close();

  // Also on a case-sensitive file system the table stays one file.
  createTable(dir.file("asignomt.dbf"), {{"X", FieldType::Integer, 0}});
  // The lowercase path still replaces the uppercase file, leaving exactly one file in the folder.
  EXPECT_EQ(files::list(dir.path()), std::vector<std::string>{"ASIGNOMT.DBF"});
  // The same Table object, reopened after `close()`, reads the new layout.
  table.open();
  EXPECT_EQ(table.fields()[0].name, "X");
}

TEST(DbaseWrite, FieldDefinitionsThatCannotBeWrittenAreRefused) {
  struct Case {
    std::vector<FieldDef> fields;
    const char* problem;
  };
  // Each case breaks one rule: there must be at least one field, a name has 1 to 10 ASCII letters,
  // digits or '_' (so 'Ñ' is refused), names must be unique regardless of case ("COD" and "cod"
  // clash), and a string width runs from 1 to 254.
  const Case cases[] = {
      {{}, "una tabla necesita al menos un campo"},
      {{{"NOMBRELARGO", FieldType::String, 5}},
       "el nombre de campo 'NOMBRELARGO' no es válido (de 1 a 10 letras, cifras o '_')"},
      {{{"", FieldType::Integer, 0}},
       "el nombre de campo '' no es válido (de 1 a 10 letras, cifras o '_')"},
      {{{"AÑO", FieldType::Integer, 0}},
       "el nombre de campo 'AÑO' no es válido (de 1 a 10 letras, cifras o '_')"},
      {{{"COD", FieldType::String, 5}, {"cod", FieldType::Integer, 0}},
       "el campo 'cod' está repetido"},
      {{{"COD", FieldType::String, 0}}, "el campo 'COD' tiene un tamaño no válido (0; de 1 a 254)"},
      {{{"COD", FieldType::String, 255}},
       "el campo 'COD' tiene un tamaño no válido (255; de 1 a 254)"},
  };
  TempFolder dir;
  const std::string path = dir.file("MAL.DBF");
  for (const Case& c : cases) {
    EXPECT_THROW_MSG(
        createTable(path, c.fields),
        "No se puede crear la tabla '" + files::pathForMessage(path) + "': " + c.problem);
  }
  // No refused definition leaves a file behind.
  EXPECT_FALSE(files::exists(path));
}

TEST(DbaseTable, EmptyTableIsAtEndAtOnceAndHasNoCurrentRow) {
  TempFolder dir;
  createTable(dir.file("T.DBF"), {{"COD", FieldType::String, 5}});
  Table table(dir.path(), "T", Access::Exclusive);
  table.open();
  EXPECT_TRUE(table.eof());
  table.first();
  EXPECT_TRUE(table.eof());
  // Reading a field with no current row throws instead of returning a blank.
  EXPECT_THROW_MSG(table.asString("COD"), "La tabla '" + files::pathForMessage(table.path()) +
                                              "' no tiene fila actual (fin de la tabla)");
}

TEST(DbaseTable, OpenAndCloseTwiceChangeNothing) {
  TempFolder dir;
  createTable(dir.file("T.DBF"), {{"COD", FieldType::String, 5}});
  Table table(dir.path(), "T", Access::Exclusive);
  // Closing a table that was never opened is allowed and changes nothing.
  table.close();
  EXPECT_FALSE(table.active());
  table.open();
  table.append();
  table.setString("COD", "a");
  table.post();
  table.next();
  EXPECT_TRUE(table.eof());
  // Calling `open()` on a table that is already open neither rereads the file nor resets the
  // position.
  table.open();  // still open, still at its end, the posted row still there
  EXPECT_TRUE(table.active());
  EXPECT_TRUE(table.eof());
  EXPECT_EQ(table.recordCount(), 1u);
  table.close();
  table.close();
  EXPECT_FALSE(table.active());
  // The size is the 65-byte header, one 6-byte record (flag plus the 5-wide string) and the end
  // marker: 72 bytes. The second close writes nothing more.
  EXPECT_EQ(dir.read("T.DBF").size(), 32 + 32 + 1 + 6 + 1u);
}

TEST(DbaseTable, FailuresNameTheTableAndWhatWentWrong) {
  TempFolder dir;
  createTable(dir.file("PROFT.DBF"), {{"ABREV", FieldType::String, 10}});
  const std::string proft = files::pathForMessage(dir.file("PROFT.DBF"));

  Table missing(dir.path(), "SOLUC", Access::Exclusive);
  // The message names the missing table with ".DBF" appended to the name given.
  EXPECT_THROW_MSG(missing.open(), "No se encuentra la tabla '" +
                                       files::pathForMessage(dir.file("SOLUC.DBF")) + "'");
  EXPECT_FALSE(missing.active());
  EXPECT_THROW_MSG(missing.first(), "La tabla '" + files::pathForMessage(dir.file("SOLUC.DBF")) +
                                        "' no está abierta");

  Table table(dir.path(), "PROFT", Access::Exclusive);
  table.open();
  EXPECT_THROW_MSG(table.fieldIndex("X_EMPLEADO"),
                   "La tabla '" + proft + "' no tiene el campo 'X_EMPLEADO'");
  // `findField` reports an unknown name with `nullopt` instead of throwing, and it resolves names
  // regardless of case just as `fieldIndex` does.
  EXPECT_EQ(table.findField("X_EMPLEADO"), std::nullopt);
  EXPECT_EQ(table.findField("abrev"), table.fieldIndex("ABREV"));
  EXPECT_THROW_MSG(table.setString("ABREV", "x"),
                   "La tabla '" + proft + "' no tiene ninguna fila nueva en edición");
  EXPECT_THROW_MSG(table.post(), "La tabla '" + proft + "' no tiene ninguna fila nueva en edición");
  table.append();
  EXPECT_THROW_MSG(table.setString("NOMBRE", "x"),
                   "La tabla '" + proft + "' no tiene el campo 'NOMBRE'");
  table.setString("ABREV", "O'Neil");
  // Reads work on the pending row too; text that is not a number throws when read as an integer or
  // a float, and the message names the text, the field and the table.
  EXPECT_THROW_MSG(
      table.asInteger("ABREV"),
      "'O'Neil' no es un valor entero válido (campo 'ABREV' de la tabla '" + proft + "')");
  EXPECT_THROW_MSG(table.asFloat("ABREV"),
                   "'O'Neil' no es un valor de coma flotante válido (campo 'ABREV' de la tabla '" +
                       proft + "')");
}

TEST(DbaseTable, TextFieldsReadAsNumbersWithTheSystemConversion) {
  TempFolder dir;
  createTable(dir.file("SOLUC.DBF"), {{"DIA", FieldType::String, 4}});
  Table table(dir.path(), "SOLUC", Access::Shared);
  table.open();
  // The texts are a number with a leading blank, "$1F" (hexadecimal with '$', which reads as 31),
  // an empty value, and a negative number.
  for (const char* text : {" 12", "$1F", "", "-3"}) {
    table.append();
    table.setString("DIA", text);
    table.post();
  }
  table.first();
  EXPECT_EQ(table.asInteger("DIA"), 12);
  EXPECT_EQ(table.asString("DIA"), " 12");
  table.next();
  EXPECT_EQ(table.asInteger("DIA"), 31);
  table.next();
  EXPECT_EQ(table.asInteger("DIA"), 0);  // no value reads as 0
  EXPECT_EQ(table.asFloat("DIA"), 0);
  table.next();
  EXPECT_EQ(table.asInteger("DIA"), -3);
  EXPECT_EQ(table.asFloat("DIA"), -3);
}

TEST(DbaseTable, ManyRowsRoundTrip) {
  TempFolder dir;
  createTable(dir.file("SOLUC.DBF"), {{"PROF", FieldType::String, 10},
                                      {"DIA", FieldType::Integer, 0},
                                      {"HORAS", FieldType::Float, 0}});
  // Every i / 4.0 is a multiple of 0.25, which 4 decimals hold exactly. That is why `asFloat`
  // after reopening can be compared with `==`.
  const int rows = 25000;
  {
    Table table(dir.path(), "SOLUC", Access::Shared);
    table.open();
    for (int i = 0; i < rows; ++i) {
      table.append();
      table.setString("PROF", "P" + std::to_string(i % 97));
      table.setInteger("DIA", i);
      table.setFloat("HORAS", i / 4.0);
      table.post();
    }
    table.close();
  }
  Table table(dir.path(), "SOLUC", Access::Exclusive);
  table.open();
  ASSERT_EQ(table.recordCount(), static_cast<size_t>(rows));
  // The field indexes are looked up once and reused for every row.
  const int prof = table.fieldIndex("PROF");
  const int dia = table.fieldIndex("DIA");
  const int horas = table.fieldIndex("HORAS");
  int i = 0;
  for (table.first(); !table.eof(); table.next(), ++i) {
    ASSERT_EQ(table.asString(prof), "P" + std::to_string(i % 97));
    ASSERT_EQ(table.asInteger(dia), i);
    ASSERT_EQ(table.asFloat(horas), i / 4.0);
  }
  EXPECT_EQ(i, rows);
}

}  // namespace
}  // namespace tts::dbase
