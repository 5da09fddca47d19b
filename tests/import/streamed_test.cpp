// The streamed result against the result built whole in the document: the
// same bytes for every kind of document the import meets (its encodings, a
// byte-order mark, line ends, markup around the root, a second SALIDAS) and
// every kind of value (accents, markup characters, line breaks, characters the
// encoding lacks, controls XML cannot hold), on the sample school and on
// generated schools. Natively, xmllint must read every streamed result.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "export/export_run.h"
#include "interchange/records.h"
#include "kit/run_program.h"
#include "system/files.h"
#include "system/text.h"
#include "tests/import/import_fixture.h"

namespace tts::testing {
namespace {

// A document's text (ANSI) and how it is written to the file.
enum class Bytes { Utf8, Utf8Bom, Latin1, Utf16Le, Utf16Be };

struct DocumentCase {
  const char* name;
  Bytes bytes;
  std::string text;
};

std::vector<uint8_t> asBytes(const std::string& ansi, Bytes bytes) {
  std::vector<uint8_t> out;
  if (bytes == Bytes::Latin1) {
    // Our ANSI text is Windows-1252; the documents here keep to its Latin-1 part.
    out.assign(ansi.begin(), ansi.end());
    return out;
  }
  const std::string utf8 = utf8FromAnsi(ansi);
  if (bytes == Bytes::Utf8 || bytes == Bytes::Utf8Bom) {
    if (bytes == Bytes::Utf8Bom)
      out = {0xEF, 0xBB, 0xBF};
    out.insert(out.end(), utf8.begin(), utf8.end());
    return out;
  }
  const bool little = bytes == Bytes::Utf16Le;
  out = little ? std::vector<uint8_t>{0xFF, 0xFE} : std::vector<uint8_t>{0xFE, 0xFF};
  // Every character here is in the first plane; decode UTF-8 by hand.
  for (size_t i = 0; i < utf8.size();) {
    auto c = static_cast<unsigned char>(utf8[i]);
    char32_t cp = c;
    size_t length = 1;
    if (c >= 0xE0) {
      cp = c & 0x0F;
      length = 3;
    } else if (c >= 0xC0) {
      cp = c & 0x1F;
      length = 2;
    }
    for (size_t k = 1; k < length; ++k)
      cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    i += length;
    const auto hi = static_cast<uint8_t>(cp >> 8);
    const auto lo = static_cast<uint8_t>(cp & 0xFF);
    out.push_back(little ? lo : hi);
    out.push_back(little ? hi : lo);
  }
  return out;
}

const std::vector<DocumentCase> kDocuments = {
    {"utf8 sample", Bytes::Utf8, sampleDocument()},
    {"utf8 without declaration, with a byte-order mark", Bytes::Utf8Bom,
     "<SERVICIO><ENTRADAS/><SALIDAS/></SERVICIO>"},
    {"latin-1, line ends CR LF, markup around the root", Bytes::Latin1,
     "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n"
     "<!-- exportado por la administraci\xF3n -->\r\n"
     "<SERVICIO xmlns:s=\"urn:s\" s:v=\"2\">\r\n"
     "\t<ENTRADAS><entrada dato=\"NOMBRE\">I\xF1igo &amp; Bego\xF1"
     "a &lt;1&gt;</entrada></ENTRADAS>\r\n"
     "\t<SALIDAS><listasal seq=\"VIEJA\"/></SALIDAS>\r\n"
     "\t<![CDATA[ <no> ]]>\r\n"
     "</SERVICIO>\r\n"
     "<?fin s\xED?>\r\n"},
    {"windows-1252 declared, empty old section", Bytes::Latin1,
     "<?xml version='1.0' encoding='windows-1252' standalone='yes'?>\n"
     "<SERVICIO>\n  <SALIDAS></SALIDAS>\n  <OTRO a=\"\xE1\"/>\n</SERVICIO>"},
    {"utf-16 little-endian", Bytes::Utf16Le,
     "<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n<SERVICIO>\n <SALIDAS/>\n</SERVICIO>\n"},
    {"utf-16 big-endian", Bytes::Utf16Be,
     "<?xml version=\"1.0\" encoding=\"UTF-16\"?><SERVICIO><SALIDAS/> </SERVICIO>"},
    {"two output sections: the lists go into the second", Bytes::Utf8,
     "<?xml version=\"1.0\"?>\n<SERVICIO>\n  <SALIDAS>vieja</SALIDAS>\n"
     "  <SALIDAS><ya dato=\"1\"/></SALIDAS>\n</SERVICIO>\n"},
};

// Values that test the escaping and the encodings: accents, markup
// characters, quotes, line breaks and tabs, a carriage return, the euro sign
// (not in Latin-1: a character reference there), controls XML cannot hold.
const std::vector<std::string> kValues = {"",
                                          " ",
                                          "Matem\xE1ticas",
                                          "A&B",
                                          "<b>x</b>",
                                          "\"q\" 'a'",
                                          "l\xEDnea\r\nsig",
                                          "\tTab",
                                          "80 \x80",
                                          "ctl\x01x\x1F",
                                          "]]>",
                                          "N\xFA\xF1"
                                          "ez",
                                          "\x01",
                                          "1ESO\xD1"};
const std::vector<std::string> kCodes = {"", "A", "a", "B", "1", "O'N", "\xD1", "&", "<"};

class SchoolMaker {
 public:
  explicit SchoolMaker(unsigned seed) : random_(seed) {}

  School school() {
    School s;
    for (size_t i = count(6); i > 0; --i)
      s.proft.push_back({pick(kValues), pick(kValues), pick(kCodes)});
    for (size_t i = count(40); i > 0; --i) {
      s.soluc.push_back({pick(kCodes), static_cast<int>(count(2)), static_cast<int>(count(3)),
                         pick(kCodes), pick(kCodes), pick(kCodes), pick(kCodes), pick(kCodes),
                         pick(kCodes)});
    }
    for (size_t i = count(8); i > 0; --i)
      s.asignomt.push_back({pick(kCodes), pick(kValues)});
    for (int day = 1; day <= 2; ++day) {
      for (int hour = 1; hour <= 3; ++hour) {
        s.diashorast.push_back(
            {std::to_string(day) + std::to_string(hour), pick(kValues), pick(kValues)});
      }
    }
    for (size_t i = count(8); i > 0; --i)
      s.aulat.push_back({pick(kCodes), pick(kValues)});
    for (size_t i = count(8); i > 0; --i)
      s.grupost.push_back({pick(kCodes), pick(kValues)});
    for (size_t i = count(12); i > 0; --i)
      s.asigt.push_back({pick(kCodes), pick(kCodes), pick(kCodes), pick(kCodes), pick(kValues)});
    return s;
  }

 private:
  size_t count(size_t most) { return std::uniform_int_distribution<size_t>(0, most)(random_); }
  const std::string& pick(const std::vector<std::string>& from) {
    return from[std::uniform_int_distribution<size_t>(0, from.size() - 1)(random_)];
  }
  std::mt19937 random_;
};

class StreamedResult : public ::testing::Test, public ImportFixture {
 protected:
  // Imports the document in the folders both ways; expects the same bytes
  // and the same summary, and returns the streamed result.
  std::vector<uint8_t> bothWays() {
    std::unique_ptr<xml::Document> doc;
    Notices treeNotices;
    const ImportSummary tree = ImportarSolucion(doc, docPath, qtemp.path(), makeIndexedLookups,
                                                &treeNotices, ResultWriting::Tree);
    const std::vector<uint8_t> built = files::readAll(resultPath);
    files::remove(resultPath);
    Notices streamNotices;
    const ImportSummary streamed = ImportarSolucion(doc, docPath, qtemp.path(), makeIndexedLookups,
                                                    &streamNotices, ResultWriting::Streamed);
    EXPECT_EQ(doc, nullptr) << "the streamed result holds no tree";
    const std::vector<uint8_t> bytes = files::readAll(resultPath);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), std::string(built.begin(), built.end()));
    EXPECT_EQ(streamed.teachers, tree.teachers);
    EXPECT_EQ(streamed.activities, tree.activities);
    EXPECT_EQ(streamNotices.all().size(), treeNotices.all().size());
    EXPECT_EQ(files::list(docs.path()).size(), 2u) << "no temporary file is left";
#ifndef _WIN32
    const kit::ProgramRun lint = kit::runProgram({"xmllint", "--noout", resultPath});
    EXPECT_EQ(lint.exitCode, 0) << lint.err;
#endif
    return bytes;
  }
};

TEST_F(StreamedResult, GivesTheTreesBytesForEveryDocumentAndGeneratedSchool) {
  for (const DocumentCase& c : kDocuments) {
    for (unsigned seed = 1; seed <= 6; ++seed) {
      SCOPED_TRACE(std::string(c.name) + ", seed " + std::to_string(seed));
      SchoolMaker(seed).school().writeTables(qtemp.path());
      files::writeAll(docPath, asBytes(c.text, c.bytes));
      bothWays();
      if (::testing::Test::HasFailure())
        return;
    }
  }
}

TEST_F(StreamedResult, KeepsTheDocumentAroundTheListsAsItWas) {
  School school;
  school.proft.push_back({"7", "01/09/2020", "AB"});
  school.soluc.push_back({"AB", 1, 1, "LE", "", "", "M", "", ""});
  school.writeTables(qtemp.path());
  files::writeAll(docPath, asBytes(kDocuments[2].text, Bytes::Latin1));
  const std::vector<uint8_t> bytes = bothWays();
  const std::string text(bytes.begin(), bytes.end());
  // The prolog, the blanks, the other sections and what follows the root
  // stay; the old lists go; the new section is the root's last child.
  EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>", 0), 0u) << text;
  EXPECT_NE(text.find("<!-- exportado por la administraci\xF3n -->"), std::string::npos) << text;
  EXPECT_NE(text.find("I\xF1igo &amp; Bego\xF1"
                      "a &lt;1&gt;"),
            std::string::npos)
      << text;
  EXPECT_EQ(text.find("VIEJA"), std::string::npos) << text;
  EXPECT_NE(text.find("<listasal seq=\"EMPLEADO_1\"><salida dato=\"X_EMPLEADO\">7</salida>"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("</listasal></listasal></SALIDAS></SERVICIO>"), std::string::npos) << text;
  EXPECT_NE(text.find("<?fin s\xED?>"), std::string::npos) << text;
}

TEST_F(StreamedResult, GivesTheTreesBytesOnTheSampleSchool) {
  const char* source = std::getenv("TTS_SOURCE_DIR");
  const std::string examples = files::join(source ? source : ".", "examples");
  files::writeAll(docPath, files::readAll(files::join(examples, "escuela.xml")));
  std::unique_ptr<xml::Document> doc = loadDocument(docPath);
  runExport(exportListsOf(*doc), qtemp.path(), [] { return std::string("08:00"); });
  files::writeAll(files::join(qtemp.path(), "SOLUC.DBF"),
                  files::readAll(files::join(examples, "SOLUC.DBF")));
  const std::vector<uint8_t> bytes = bothWays();
  EXPECT_NE(std::string(bytes.begin(), bytes.end()).find("ACTIVIDAD_10"), std::string::npos);
}

}  // namespace
}  // namespace tts::testing
