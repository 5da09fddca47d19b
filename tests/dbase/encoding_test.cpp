// The code page of a table's text: the header's language driver, a ".cpg"
// file beside the table as GDAL and the shapefile tools write it, and UTF-8
// recognised in a table that declares no code page (as LibreOffice saves one).
#include <optional>

#include "dbase/table.h"
#include "tests/dbase/dbf_bytes.h"
#include "tests/support/testing.h"

namespace tts::dbase {
namespace {

using tts::testing::DbfBytes;
using tts::testing::padded;
using tts::testing::TempFolder;

struct EncodingCase {
  const char* name;
  uint8_t driver;
  std::vector<std::string> cells;  // the PROF bytes of each record
  std::optional<std::string> cpg;  // the .cpg file's bytes, when one is there
  const char* cpgName;             // its name
  std::vector<std::string> read;   // PROF as read, ANSI
  const char* encoding;
  TextSource source;
};

const EncodingCase kCases[] = {
    {"DeclaredAnsi", 0x58, {"MU\xD1"}, {}, "", {"MU\xD1"}, "Windows-1252", TextSource::Header},
    {"DeclaredOem850", 0x37, {"MU\xA5"}, {}, "", {"MU\xD1"}, "850", TextSource::Header},
    {"UndeclaredUtf8",
     0x00,
     {"MU\xC3\x91",
      "PE\xC3\x91"
      "A",
      "GAR"},
     {},
     "",
     {"MU\xD1",
      "PE\xD1"
      "A",
      "GAR"},
     "UTF-8",
     TextSource::Guessed},
    {"UndeclaredUtf8OutsideTheCodePage",
     0x00,
     {"\xCE\xA9"
      "A"},
     {},
     "",
     {"?A"},
     "UTF-8",
     TextSource::Guessed},
    {"UndeclaredAsciiStaysAnsi",
     0x00,
     {"GAR"},
     {},
     "",
     {"GAR"},
     "Windows-1252",
     TextSource::Header},
    {"UndeclaredAnsiIsNoUtf8",
     0x00,
     {"MU\xD1"},
     {},
     "",
     {"MU\xD1"},
     "Windows-1252",
     TextSource::Header},
    {"UndeclaredMixedIsNoUtf8",
     0x00,
     {"MU\xC3\x91", "MU\xD1"},
     {},
     "",
     {"MU\xC3\x91", "MU\xD1"},
     "Windows-1252",
     TextSource::Header},
    {"CpgUtf8OverTheHeader",
     0x57,
     {"MU\xC3\x91"},
     "UTF-8",
     "T.cpg",
     {"MU\xD1"},
     "UTF-8",
     TextSource::CodePageFile},
    {"CpgOem850AnyCaseOfName",
     0x00,
     {"MU\xA5"},
     "850\r\n",
     "t.CPG",
     {"MU\xD1"},
     "850",
     TextSource::CodePageFile},
    {"CpgAnsi1252Spelled",
     0x00,
     {"MU\xD1"},
     "ANSI 1252",
     "T.cpg",
     {"MU\xD1"},
     "Windows-1252",
     TextSource::CodePageFile},
    {"CpgUnknownIsPassedOver",
     0x58,
     {"MU\xD1"},
     "KOI8-R",
     "T.cpg",
     {"MU\xD1"},
     "Windows-1252",
     TextSource::Header},
};

class DbaseEncoding : public ::testing::TestWithParam<EncodingCase> {};

TEST_P(DbaseEncoding, TextIsReadInTheCodePageTheTableComesIn) {
  const EncodingCase& c = GetParam();
  DbfBytes bytes;
  bytes.driver(c.driver).field("PROF", 'C', 10).field("DIA", 'N', 2);
  for (const std::string& cell : c.cells)
    bytes.record(padded(cell, 10) + " 1");
  TempFolder dir;
  dir.write("T.DBF", bytes.build());
  if (c.cpg)
    dir.write(c.cpgName, *c.cpg);
  Table table(dir.path(), "T", Access::Exclusive);
  table.open();
  std::vector<std::string> read;
  const int prof = table.fieldIndex("PROF");
  const int dia = table.fieldIndex("DIA");
  for (table.first(); !table.eof(); table.next()) {
    read.push_back(table.asString(prof));
    // The view without a string of its own reads the same, both fields held
    // at once.
    const std::string_view profView = table.asView(prof);
    const std::string_view diaView = table.asView(dia);
    EXPECT_EQ(profView, read.back());
    EXPECT_EQ(diaView, "1");
  }
  EXPECT_EQ(read, c.read);
  EXPECT_EQ(table.textEncoding().name, c.encoding);
  EXPECT_EQ(table.textEncoding().source, c.source);
  // The teacher filter compares the text as read.
  table.setFilter("PROF= '" + c.read.front() + "'");
  table.setFiltered(true);
  EXPECT_FALSE(table.eof());
}

INSTANTIATE_TEST_SUITE_P(Cases, DbaseEncoding, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<EncodingCase>& c) {
                           return std::string(c.param.name);
                         });

TEST(DbaseEncodingWrite, RowsAddedToAUtf8TableAreUtf8CutAtACharacter) {
  TempFolder dir;
  DbfBytes bytes;
  bytes.driver(0).field("PROF", 'C', 3).record(padded("\xC3\x91", 3));
  dir.write("T.DBF", bytes.build());
  {
    Table table(dir.path(), "T", Access::Exclusive);
    table.open();
    table.append();
    table.setString("PROF", "\xD1\xD1");  // four bytes in UTF-8: only one fits
    table.post();
    table.close();
  }
  const std::string file = dir.read("T.DBF");
  const size_t second = bytes.headerLength() + bytes.recordLength();
  EXPECT_EQ(file.substr(second, 4), std::string(" \xC3\x91 "));
}

}  // namespace
}  // namespace tts::dbase
