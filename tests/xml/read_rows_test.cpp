// Reading the rows of lists straight from a file gives what loading the
// document and walking it gives: the same rows, cells, texts and attributes,
// or the same refusal in the same words. The libxml2 back end never builds the
// document for it, so the two ways are separate code there.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/testing.h"
#include "xml/xml.h"

namespace tts::xml {
namespace {

using tts::testing::TempFolder;

using Cells = std::vector<std::pair<std::string, std::optional<std::string>>>;
using Rows = std::vector<Cells>;

Cells cellsOf(const Row& row) {
  Cells cells;
  for (size_t i = 0; i < row.size(); ++i) {
    const std::optional<std::string_view> attribute = row.attribute(i);
    cells.emplace_back(std::string(row.text(i)),
                       attribute ? std::optional<std::string>(*attribute) : std::nullopt);
  }
  return cells;
}

std::string list(const std::string& seq) {
  return "/SERVICIO/SALIDAS/listasal[@seq=\"" + seq + "\"]";
}

// The rows of each path, read the two ways; a refusal is its message.
struct Both {
  std::vector<Rows> loaded;
  std::vector<Rows> read;
  std::string loadRefused;
  std::string readRefused;
};

Both bothWays(const std::string& path, const std::vector<std::string>& paths) {
  Both both;
  try {
    auto doc = createDocument();
    doc->load(path);
    for (const std::string& listPath : paths) {
      Rows rows;
      doc->forEachRow(listPath, "listasal", "salida", "dato",
                      [&](const Row& row) { rows.push_back(cellsOf(row)); });
      both.loaded.push_back(rows);
    }
  } catch (const Error& e) {
    both.loadRefused = e.what();
  }
  try {
    for (const RowList& rows : readRows(path, paths, "listasal", "salida", "dato")) {
      both.read.emplace_back();
      rows.forEach([&](const Row& row) { both.read.back().push_back(cellsOf(row)); });
    }
  } catch (const Error& e) {
    both.readRefused = e.what();
  }
  return both;
}

struct RowsCase {
  const char* label;
  std::string document;
};

void PrintTo(const RowsCase& c, std::ostream* os) {
  *os << c.label;
}

const std::string kHead = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";

// A document of ASCII and Latin-1 text (one byte a character) in UTF-16,
// little-endian with its byte-order mark or big-endian without one.
std::string utf16(const std::string& latin1, bool littleEndian) {
  std::string bytes = littleEndian ? "\xFF\xFE" : "";
  for (const char c : latin1) {
    const std::string unit = {c, '\0'};
    bytes += littleEndian ? unit : std::string{'\0', c};
  }
  return bytes;
}

// Many rows, each cell's text with its line ends, and a list after them: the
// reader hands texts over in pieces, which must come out whole.
std::string manyRows() {
  std::string rows;
  for (int i = 0; i < 3000; ++i) {
    const std::string n = std::to_string(i);
    rows += "<listasal><salida dato=\"" + n + "\">l\xC3\xADnea " + n + "\r\notra\n\n <i>" + n +
            "</i>&amp;</salida><salida/></listasal>\n";
  }
  return kHead + "<SERVICIO><SALIDAS><listasal seq=\"A\">" + rows +
         "</listasal><listasal seq=\"B\">" + rows + "</listasal></SALIDAS></SERVICIO>";
}

// Texts and attribute values past 127 bytes (their lengths take more than
// one byte packed), and rows of more than 127 cells.
std::string longTexts() {
  std::string cells;
  for (int i = 0; i < 140; ++i)
    cells += "<salida dato=\"" + std::string(static_cast<size_t>(i) * 3, 'd') + "\">" +
             std::string(static_cast<size_t>(i) * 150, 'x') + "</salida>";
  return kHead + "<SERVICIO><SALIDAS><listasal seq=\"A\"><listasal>" + cells +
         "</listasal><listasal><salida>" + std::string(20000, 'y') + "</salida></listasal>" +
         "<listasal>" + cells + "</listasal></listasal></SALIDAS></SERVICIO>";
}

const std::string kLatin1Body =
    "<SERVICIO><SALIDAS><listasal seq=\"B\"><listasal><salida dato=\"N\xDA\">Ib\xE1\xF1\x65z"
    "</salida></listasal></listasal></SALIDAS></SERVICIO>";

const RowsCase kCases[] = {
    {"Interchange",
     kHead +
         "<SERVICIO>\n  <ENTRADAS><entrada dato=\"X\">1</entrada></ENTRADAS>\n  <SALIDAS>\n"
         "    <listasal seq=\"A\">\n      <listasal>\n        <salida dato=\"C\">01</salida>\n"
         "        <salida dato=\"D\">  Matem\xC3\xA1ticas\n  </salida>\n      </listasal>\n"
         "      <listasal><salida>sin nombre</salida><salida dato=\"\"/></listasal>\n"
         "      <listasal/>\n    </listasal>\n"
         "    <listasal seq=\"B\"><listasal><salida dato=\"E\">b</salida></listasal></listasal>\n"
         "  </SALIDAS>\n</SERVICIO>\n"},
    {"OtherChildrenPassedOver",
     "<SERVICIO><SALIDAS><listasal seq=\"A\">texto<fila/><listasal>suelto<otra>x</otra>"
     "<salida dato=\"1\">v</salida><!--c--><?pi d?><salidas>y</salidas></listasal>"
     "<listasal seq=\"A\"><salida>anidada</salida></listasal></listasal></SALIDAS></SERVICIO>"},
    {"ListsOneAfterTheOther",
     "<SERVICIO><SALIDAS><listasal seq=\"A\"><listasal><salida>1</salida></listasal></listasal>"
     "<listasal seq=\"B\"><listasal><salida>b</salida></listasal></listasal>"
     "<listasal seq=\"A\"><listasal><salida>2</salida></listasal></listasal></SALIDAS>"
     "<SALIDAS><listasal seq=\"A\"><listasal><salida>3</salida></listasal></listasal>"
     "</SALIDAS></SERVICIO>"},
    {"TextsOfEveryKind",
     "<SERVICIO><SALIDAS><listasal seq=\"A\"><listasal><salida dato=\"t\">a&amp;b&lt;c&gt;"
     "&#233;&#x26;&#13;<![CDATA[<x>&amp;]]>d<b>nested<i>deeper</i></b><!--no--><?no pi?>e"
     "</salida><salida>\r\n\t </salida><salida><![CDATA[]]></salida></listasal></listasal>"
     "</SALIDAS></SERVICIO>"},
    {"AttributeValues",
     "<SERVICIO><SALIDAS><listasal seq=\"A\"><listasal><salida dato=\"a&amp;b\"/>"
     "<salida dato=\"&#38;&#x26;&amp;#38;\"/><salida dato=\"&lt;&gt;&quot;&apos;'\"/>"
     "<salida dato=\"tab\tline\nend\r&#9;&#10;&#13;\"/><salida dato='comillas \"dobles\"'/>"
     "<salida dato=\"\xC3\xB1&#xF1;\"/></listasal></listasal></SALIDAS></SERVICIO>"},
    {"AttributeValuesRowAfterRow",
     "<SERVICIO><SALIDAS><listasal seq=\"A\"><listasal><salida dato=\"&amp;#38;\"/>"
     "<salida dato=\"C\"/></listasal><listasal><salida dato=\"&amp;\"/><salida dato=\"C\"/>"
     "</listasal><listasal><salida dato=\"&#38;\"/><salida dato=\"D\"/></listasal><listasal>"
     "<salida dato=\"&amp;#38;\"/><salida dato=\"C\"/><salida dato=\"C\"/></listasal>"
     "<listasal><salida dato=\"#38;\"/><salida/></listasal></listasal></SALIDAS></SERVICIO>"},
    {"Namespaces",
     "<SERVICIO xmlns:p=\"urn:p\"><SALIDAS><listasal seq=\"A\"><listasal><p:salida>no</p:salida>"
     "<salida p:dato=\"no\">sin dato</salida><salida dato=\"si\" p:dato=\"no\">x</salida>"
     "</listasal><p:listasal><salida>no</salida></p:listasal></listasal>"
     "<listasal p:seq=\"A\"><listasal><salida>no</salida></listasal></listasal>"
     "<p:listasal seq=\"A\"><listasal><salida>no</salida></listasal></p:listasal>"
     "<listasal seq=\"B\" xmlns=\"urn:d\"><listasal><salida>no</salida></listasal></listasal>"
     "</SALIDAS></SERVICIO>"},
    {"DefaultNamespaceOnTheRoot",
     "<SERVICIO xmlns=\"urn:d\"><SALIDAS><listasal seq=\"A\"><listasal><salida>no</salida>"
     "</listasal></listasal></SALIDAS></SERVICIO>"},
    {"AnotherRoot",
     "<OTRO><SALIDAS><listasal seq=\"A\"><listasal><salida>no</salida></listasal></listasal>"
     "</SALIDAS></OTRO>"},
    {"DeclaredDefaultsAreNotTaken",
     "<!DOCTYPE SERVICIO [<!ATTLIST salida dato CDATA \"defecto\">"
     "<!ATTLIST listasal seq CDATA \"A\"><!ATTLIST salida n NMTOKENS #IMPLIED>]>"
     "<SERVICIO><SALIDAS><listasal><listasal><salida>sin lista</salida></listasal></listasal>"
     "<listasal seq=\"A\"><listasal><salida n=\"  a   b \">x</salida></listasal></listasal>"
     "</SALIDAS></SERVICIO>"},
    {"Latin1",
     "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<SERVICIO><SALIDAS><listasal seq=\"B\">"
     "<listasal><salida dato=\"N\xDA\">Ib\xE1\xF1\x65z</salida></listasal></listasal>"
     "</SALIDAS></SERVICIO>\r\n"},
    {"ByteOrderMark",
     "\xEF\xBB\xBF<SERVICIO><SALIDAS><listasal seq=\"A\"><listasal><salida>m</salida>"
     "</listasal></listasal></SALIDAS></SERVICIO>"},
    {"NoLists", "<SERVICIO><ENTRADAS/></SERVICIO>"},
    {"Windows1252",
     "<?xml version=\"1.0\" encoding=\"windows-1252\"?><SERVICIO><SALIDAS><listasal seq=\"A\">"
     "<listasal><salida dato=\"\x80\x93\">\x84\x9Cuvre\x94 \xD1</salida></listasal></listasal>"
     "</SALIDAS></SERVICIO>"},
    {"Utf16WithMark", utf16("<?xml version=\"1.0\" encoding=\"UTF-16\"?>" + kLatin1Body, true)},
    {"Utf16BigEndianDeclared",
     utf16("<?xml version=\"1.0\" encoding=\"UTF-16\"?>" + kLatin1Body, false)},
    {"TypeDeclaredWithoutEntities",
     "<!DOCTYPE SERVICIO [<!ELEMENT salida (#PCDATA)><!-- sin entidades -->]>\n"
     "<SERVICIO><SALIDAS><listasal seq=\"A\"><listasal><salida dato=\"d\">t</salida>"
     "</listasal></listasal></SALIDAS></SERVICIO>"},
    {"ManyRowsWithLineEnds", manyRows()},
    {"LongTextsAndManyCells", longTexts()},
};

class ReadRows : public ::testing::TestWithParam<RowsCase> {};

TEST_P(ReadRows, GivesWhatTheLoadedDocumentGives) {
  TempFolder folder;
  const std::string path = folder.write("escuela.xml", GetParam().document);
  // The same list twice, and a list no document holds.
  const Both both = bothWays(path, {list("A"), list("B"), list("A"), list("Z")});
  EXPECT_EQ(both.loadRefused, "");
  EXPECT_EQ(both.readRefused, "");
  EXPECT_EQ(both.read, both.loaded);
}

INSTANTIATE_TEST_SUITE_P(Documents, ReadRows, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<RowsCase>& param) {
                           return std::string(param.param.label);
                         });

// A list keeps its rows packed: every row comes back as it went in, a
// missing attribute apart from an empty one, a value name that changes at
// one position, a cell longer than a block, rows over many blocks.
TEST(RowListPacking, GivesBackEveryRowAsItWentIn) {
  Rows rows;
  for (int i = 0; i < 30000; ++i) {
    Cells cells = {{"c" + std::to_string(i), "CODIGO"},
                   {i % 3 ? "" : "Nombre\n  con salto", i % 2 ? std::optional<std::string>("NOMBRE")
                                                              : std::optional<std::string>("OTRO")},
                   {"", std::optional<std::string>("")},
                   {"sin nombre", std::nullopt}};
    cells.resize(static_cast<size_t>(i % 5));
    rows.push_back(cells);
  }
  rows.push_back({{std::string(3u << 20, 'x'), "LARGO"}});
  rows.push_back({});
  rows.push_back({{"\xC3\xB1", "\xC3\xA1"}});
  RowList list;
  Row row;
  for (const Cells& cells : rows) {
    row.clear();
    for (const auto& [text, attribute] : cells)
      row.add(text, attribute ? std::optional<std::string_view>(*attribute) : std::nullopt);
    list.add(row);
  }
  ASSERT_EQ(list.size(), rows.size());
  Rows back;
  list.forEach([&](const Row& r) { back.push_back(cellsOf(r)); });
  EXPECT_TRUE(back == rows);
}

TEST(ReadRowsSelection, TakesAValueWithAnAccentASlashAndEitherQuote) {
  TempFolder folder;
  const std::string path = folder.write(
      "escuela.xml",
      "<SERVICIO><SALIDAS><listasal seq=\"A\xC3\x91O/1\"><listasal><salida>v</salida></listasal>"
      "</listasal></SALIDAS></SERVICIO>");
  const Both both =
      bothWays(path, {list("A\xC3\x91O/1"), "/SERVICIO/SALIDAS/listasal[@seq='A\xC3\x91O/1']"});
  ASSERT_EQ(both.read.size(), 2u);
  EXPECT_EQ(both.read, both.loaded);
  EXPECT_EQ(both.read[1], (Rows{Cells{{"v", std::nullopt}}}));
}

// A list that is there without rows is found, one that is not is not; the
// root is named as the loaded document names it.
TEST(ReadRowsSelection, TellsWhichListsAreThereAndTheRootsName) {
  TempFolder folder;
  const struct {
    const char* document;
    const char* root;
    std::vector<bool> found;
  } cases[] = {
      {"<SERVICIO><SALIDAS><listasal seq=\"A\"/><listasal seq=\"B\"><x/></listasal>"
       "</SALIDAS></SERVICIO>",
       "SERVICIO",
       {true, true, false}},
      {"<html><SERVICIO/></html>", "html", {false, false, false}},
      {"<h:SERVICIO xmlns:h=\"urn:h\"><SALIDAS/></h:SERVICIO>", nullptr, {false, false, false}},
  };
  for (const auto& c : cases) {
    const std::string path = folder.write("escuela.xml", c.document);
    std::string root;
    const std::vector<RowList> lists =
        readRows(path, {list("A"), list("B"), list("C")}, "listasal", "salida", "dato", &root);
    if (c.root) {
      EXPECT_EQ(root, c.root) << c.document;
    }
    std::vector<bool> found;
    for (const RowList& rows : lists)
      found.push_back(rows.found());
    EXPECT_EQ(found, c.found) << c.document;
    auto doc = createDocument();
    doc->load(path);
    EXPECT_EQ(doc->documentElement()->name(), root);
  }
}

// Paths of any other form are refused on both back ends, before the file is
// read.
TEST(ReadRowsSelection, RefusesPathsOfAnotherForm) {
  const char* const refused[] = {
      "",
      "SERVICIO/SALIDAS",
      "/SERVICIO//SALIDAS",
      "/SERVICIO/",
      "/p:A",
      "/A[@b=\"1\" and @c=\"2\"]",
      "/A[1]",
      "/A[@b=\"1]",
      "/A/*",
      "/A[@b=1]",
      "/A/text()",
      "/1A",
  };
  for (const char* path : refused) {
    EXPECT_THROW_MSG(readRows("no-hace-falta.xml", {path}, "r", "c", "a"),
                     "La ruta de selección '" + std::string(path) + "' no es válida");
  }
  EXPECT_THROW_MSG(readRows("no-hace-falta.xml", {"/A/B", "/A"}, "r", "c", "a"),
                   "Las rutas de selección '/A/B' y '/A' no tienen el mismo número de pasos");
  EXPECT_TRUE(readRows("no-hace-falta.xml", {}, "r", "c", "a").empty());
}

// Faults are refused as load() refuses them; those outside the lists too.
TEST(ReadRowsFaults, AreRefusedAsLoadingRefusesThem) {
  const std::vector<std::string> faulty = {
      "",
      "<SERVICIO><SALIDAS><listasal seq=\"A\"><listasal><salida>&nada;</salida>",
      "<SERVICIO><ENTRADAS><a></b></ENTRADAS></SERVICIO>",
      "<SERVICIO><SALIDAS><listasal seq=\"A\" seq=\"A\"/></SALIDAS></SERVICIO>",
      "<SERVICIO><SALIDAS><listasal seq=\"A\"><listasal><salida>\xFF</salida></listasal>"
      "</listasal></SALIDAS></SERVICIO>",
      "<!DOCTYPE SERVICIO [<!ENTITY e \"x\">]><SERVICIO>&e;</SERVICIO>",
      "<SERVICIO/><otro/>",
      // A fault far after the rows the lists hold.
      manyRows() + "<otro/>",
      manyRows() + "<!--",
      // A fault inside a list after many of its rows.
      manyRows().insert(manyRows().size() / 2, "<salida>"),
  };
  TempFolder folder;
  for (const std::string& bytes : faulty) {
    const Both both = bothWays(folder.write("mal.xml", bytes), {list("A")});
    EXPECT_NE(both.loadRefused, "") << bytes.substr(0, 200);
    EXPECT_EQ(both.readRefused, both.loadRefused) << bytes.substr(0, 200);
  }
  const Both missing = bothWays(folder.file("no-existe.xml"), {list("A")});
  EXPECT_NE(missing.loadRefused, "");
  EXPECT_EQ(missing.readRefused, missing.loadRefused);
}

// libxml2's tree builder refuses a run of text longer than its limit (ten
// million bytes); reading the rows refuses it in the same place and words.
// The Windows component has no such limit, and accepts both documents.
TEST(ReadRowsFaults, ALongTextAsTheTreeBuilderTakesIt) {
  const std::string limit(10'000'000, 'x');
  TempFolder folder;
  // Past the limit; then two runs within it, parted by a comment.
  const std::string texts[] = {limit + "x", limit.substr(1) + "<!--c-->" + limit};
  for (const std::string& text : texts) {
    const std::string path = folder.write(
        "largo.xml", "<SERVICIO><SALIDAS><listasal seq=\"A\"><listasal><salida>\n" + text +
                         "</salida></listasal></listasal></SALIDAS></SERVICIO>");
    const Both both = bothWays(path, {list("A")});
    EXPECT_EQ(both.readRefused, both.loadRefused);
    // Not printed when they differ: ten million letters.
    EXPECT_TRUE(both.read == both.loaded);
#ifndef _WIN32
    EXPECT_EQ(both.loadRefused.empty(), &text != texts) << both.loadRefused;
#endif
  }
}

}  // namespace
}  // namespace tts::xml
