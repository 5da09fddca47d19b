// Records and values of the interchange document, read from real files.
#include <gtest/gtest.h>

#include "interchange/records.h"
#include "system/files.h"
#include "tests/support/testing.h"

namespace tts {
namespace {

using tts::testing::TempFolder;

// UTF-8 text of the documents is written as escapes: the literals of this file
// are compiled into the ANSI code page.
const char kSchool[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<SERVICIO><SALIDAS>\n"
    "  <listasal seq=\"MATERIAS\">\n"
    "    <listasal>\n"
    "      <salida dato=\"CODIGO\">\n        M01  \n      </salida>\n"
    "      <salida dato=\" NOMBRE\">Matem\xC3\xA1ticas  y  m\xC3\xA1s</salida>\n"
    "      <salida>sin nombre</salida>\n"
    "    </listasal>\n"
    "    <listasal><salida>solo</salida></listasal>\n"
    "    <listasal><salida>a</salida><salida>b</salida><salida>c</salida>"
    "</listasal>\n"
    "    <listasal/>\n"
    "  </listasal>\n"
    "  <listasal seq=\"AULAS\"><listasal><salida>A1</salida></listasal></listasal>\n"
    "  <listasal seq=\"AULAS\"><listasal><salida>A2</salida></listasal>"
    "<listasal><salida>A3</salida></listasal></listasal>\n"
    "</SALIDAS></SERVICIO>\n";

class Records : public ::testing::Test {
 protected:
  // folder is declared before doc so that it exists when doc's initializer writes school.xml into
  // it; each test gets a fresh folder and document.
  TempFolder folder;
  std::unique_ptr<xml::Document> doc = loadDocument(folder.write("school.xml", kSchool));
};

TEST(ListsPath, IsTheSelectionOfTheListsHoldingTheRecords) {
  // The seq comparison is an exact attribute match, quoted with double quotes.
  EXPECT_EQ(listsPath("MATERIAS"), "/SERVICIO/SALIDAS/listasal[@seq=\"MATERIAS\"]");
}

TEST_F(Records, ValuesByPositionAreTrimmedAnsiAndNamesAreUntrimmed) {
  // MATERIAS has four records: three values, then one, then three, then none.
  auto records = recordsOf(*doc, "MATERIAS");
  ASSERT_EQ(records.size(), 4u);
  const Record& first = records[0];
  EXPECT_EQ(first.list(), "MATERIAS");
  EXPECT_EQ(first.number(), 1u);
  ASSERT_EQ(first.count(), 3u);
  // Blanks and line breaks around the text are trimmed, while the doubled blanks inside the second
  // value are kept.
  EXPECT_EQ(first.value(0), "M01");
  EXPECT_EQ(first.value(1), "Matemáticas  y  más");
  EXPECT_EQ(first.value(2), "sin nombre");
  EXPECT_EQ(first.name(0), "CODIGO");
  // Attribute names are not trimmed, and a salida without dato gives nullopt rather than an empty
  // name.
  EXPECT_EQ(first.name(1), " NOMBRE");
  EXPECT_EQ(first.name(2), std::nullopt);
  EXPECT_EQ(records[1].count(), 1u);
  // An empty listasal still counts as a record, with no values.
  EXPECT_EQ(records[3].count(), 0u);
}

TEST_F(Records, ListsSharingASeqAreReadAsOneNumberedOnAndMissingListsAreEmpty) {
  auto records = recordsOf(*doc, "AULAS");
  ASSERT_EQ(records.size(), 3u);
  for (size_t i = 0; i < records.size(); ++i) {
    // The two AULAS lists give records numbered 1, 2 and 3, with no restart at the second list.
    EXPECT_EQ(records[i].number(), i + 1);
    EXPECT_EQ(records[i].value(0), "A" + std::to_string(i + 1));
  }
  EXPECT_TRUE(recordsOf(*doc, "PROFESORES").empty());
  // A seq no list has, or one differing only in letter case, gives no records and no error.
  EXPECT_TRUE(recordsOf(*doc, "aulas").empty());
}

// The lists read once, straight from the file or from the loaded document,
// give the records the document gives, numbered the same.
TEST_F(Records, ListsReadOnceGiveTheDocumentsRecords) {
  const std::string path = folder.file("school.xml");
  const std::vector<std::string> seqs = {"AULAS", "MATERIAS", "PROFESORES"};
  // Both ways of reading are checked, from the file by path and from the loaded document;
  // PROFESORES, absent from kSchool, must come back empty in both.
  for (const Lists& lists : {Lists::read(path, seqs), Lists::of(*doc, seqs)}) {
    for (const std::string& seq : seqs) {
      const std::vector<Record> expected = recordsOf(*doc, seq);
      const std::vector<Record> got = lists.recordsOf(seq);
      ASSERT_EQ(got.size(), expected.size()) << seq;
      for (size_t r = 0; r < got.size(); ++r) {
        EXPECT_EQ(got[r].list(), seq);
        EXPECT_EQ(got[r].number(), expected[r].number());
        ASSERT_EQ(got[r].count(), expected[r].count());
        for (size_t i = 0; i < got[r].count(); ++i) {
          EXPECT_EQ(got[r].value(i), expected[r].value(i));
          EXPECT_EQ(got[r].name(i), expected[r].name(i));
        }
      }
    }
    // A list not read is a fault of the caller, said plainly.
    EXPECT_THROW_MSG(lists.recordsOf("GRUPOS"), "La lista GRUPOS no se ha leído del documento");
  }
}

struct MissingCase {
  // record is an index from 0, while the expected messages number records from 1.
  size_t record;  // index in the list
  size_t position;
  const char* message;
};

class MissingPosition : public Records, public ::testing::WithParamInterface<MissingCase> {};

TEST_P(MissingPosition, IsAnErrorNamingListRecordAndPosition) {
  auto records = recordsOf(*doc, "MATERIAS");
  const Record& record = records.at(GetParam().record);
  EXPECT_THROW_MSG(record.value(GetParam().position), GetParam().message);
  // value and name raise the same message for the same missing position.
  EXPECT_THROW_MSG(record.name(GetParam().position), GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MissingPosition,
    ::testing::Values(
        MissingCase{
            2, 3,
            "La lista MATERIAS, registro 3, no tiene el valor de la posición 3: el registro "
            "tiene 3 valores, en las posiciones 0 a 2"},
        MissingCase{
            1, 1,
            "La lista MATERIAS, registro 2, no tiene el valor de la posición 1: el registro "
            "tiene 1 valor, en la posición 0"},
        MissingCase{
            3, 0,
            "La lista MATERIAS, registro 4, no tiene el valor de la posición 0: el registro "
            "no tiene valores"}));

struct TextCase {
  const char* label;
  std::string content;  // of the salida element, as written in the file
  // The file is UTF-8, while the expected value is ANSI, as records carry it.
  std::string value;    // what value(0) gives, ANSI
};

class ValueText : public ::testing::TestWithParam<TextCase> {};

TEST_P(ValueText, IsTrimmedAndConvertedToAnsi) {
  TempFolder folder;
  auto doc = loadDocument(folder.write(
      "v.xml", "<SERVICIO><SALIDAS><listasal seq=\"TRAMOS\"><listasal><salida>" +
                   GetParam().content + "</salida></listasal></listasal></SALIDAS></SERVICIO>"));
  auto records = recordsOf(*doc, "TRAMOS");
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].value(0), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ValueText,
    ::testing::Values(TextCase{"Blanks", "  x  ", "x"},
                      TextCase{"LineBreaks", "\r\n\t  Lunes  8 \t\r\n  ", "Lunes  8"},
                      TextCase{"References", "&#9;&#13;&#10; a &#9;", "a"},
                      TextCase{"OnlyBlanks", " \t\n ", ""}, TextCase{"Empty", "", ""},
                      TextCase{"Nested", " <b>x</b> y <i>z </i>", "x y z"},
                      TextCase{"Accents",
                               "\xC3\xB1"
                               "and\xC3\xBA \xC3\x81"
                               "ngel",
                               "ñandú Ángel"},
                      TextCase{"Euro", "\xE2\x82\xAC", "\x80"},
                      TextCase{"OutsideTheCodePage", "\xC5\x9B", "?"}),
    [](const ::testing::TestParamInfo<TextCase>& param) { return param.param.label; });

// A value read as a whole number: its conversion error keeps the system's
// text first and adds the list, the record's number and what the value means.
TEST_F(Records, AWholeNumberThatIsNotOneSaysWhereItWas) {
  const std::vector<Record> records = recordsOf(*doc, "MATERIAS");
  // Surrounding blanks and a plus sign are accepted, so " +12" reads as 12.
  EXPECT_EQ(integerIn(records[2], " +12", "minutos"), 12);
  struct Case {
    size_t record;
    std::string text, meaning, message;
  };
  for (const Case& c : std::vector<Case>{
           {2, "dos horas", "minutos",
            "'dos horas' no es un valor entero v\xE1lido (lista MATERIAS, registro 3: minutos)"},
           {0, "",
            "hora del c\xF3"
            "digo 'L'",
            "'' no es un valor entero v\xE1lido (lista MATERIAS, registro 1: hora del "
            "c\xF3"
            "digo 'L')"},
       })
    EXPECT_THROW_MSG(integerIn(records[c.record], c.text, c.meaning), c.message);
  // Numbered on across lists that share a seq.
  EXPECT_THROW_MSG(integerIn(recordsOf(*doc, "AULAS")[2], "5.5", "minutos"),
                   "'5.5' no es un valor entero v\xE1lido (lista AULAS, registro 3: minutos)");
}

TEST(RecordsWalk, TakesOnlyElementsSoNamedInNoNamespace) {
  // Comments, instructions, text and other elements between records and
  // values are passed over, and so are records and values in a namespace.
  TempFolder folder;
  // In the first record, the nested salida of otro, the prefixed p:salida and the salida in the
  // urn:q namespace are passed over, leaving A1, A2 and the empty one; the p: and urn:q lists are
  // skipped, so B1 becomes record 2.
  auto doc = loadDocument(folder.write(
      "ns.xml",
      "<SERVICIO xmlns:p=\"urn:p\"><SALIDAS><listasal seq=\"AULAS\">"
      "<!-- aulas --><?pi x?>texto<otro><salida>X</salida></otro>"
      "<listasal><salida>A1</salida><p:salida>P</p:salida><salida xmlns=\"urn:q\">Q</salida>"
      "<!-- c --><salida p:dato=\"no\" dato=\"a&amp;b&#x3C;\">A2<![CDATA[<c>]]></salida>"
      "<salida dato=\"\"/></listasal>"
      "<p:listasal><salida>P1</salida></p:listasal>"
      "<listasal xmlns=\"urn:q\"><salida>Q1</salida></listasal>"
      "<listasal><salida>B1</salida></listasal>"
      "</listasal></SALIDAS></SERVICIO>"));
  auto records = recordsOf(*doc, "AULAS");
  ASSERT_EQ(records.size(), 2u);
  ASSERT_EQ(records[0].count(), 3u);
  EXPECT_EQ(records[0].value(0), "A1");
  EXPECT_EQ(records[0].name(0), std::nullopt);
  // CDATA text is appended to the element's text, and entity and character references in dato are
  // decoded.
  EXPECT_EQ(records[0].value(1), "A2<c>");
  EXPECT_EQ(records[0].name(1), "a&b<");
  EXPECT_EQ(records[0].value(2), "");
  // An empty dato attribute gives an empty name, unlike a missing one, which gives nullopt.
  EXPECT_EQ(records[0].name(2), "");
  EXPECT_EQ(records[1].number(), 2u);
  EXPECT_EQ(records[1].value(0), "B1");
}

TEST(LoadDocument, NamesTheFileThatDoesNotLoad) {
  TempFolder folder;
  std::string missing = folder.file("falta.xml");
  // A missing file is only checked to name its path in quotes.
  EXPECT_THROW_HAS(loadDocument(missing), "'" + files::pathForMessage(missing) + "'");
  std::string broken = folder.write("roto.xml", "<SERVICIO><SALIDAS></SERVICIO>");
  // A file that is not well-formed XML gets the full "no es un documento XML" message with its
  // path.
  EXPECT_THROW_HAS(loadDocument(broken),
                   "El archivo '" + files::pathForMessage(broken) + "' no es un documento XML");
}

}  // namespace
}  // namespace tts
