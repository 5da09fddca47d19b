// What a document holds comes back unchanged through a save, the save is
// always well-formed XML 1.0 in the declared encoding, and two outside readers
// (xmllint and python's xml.etree) read it so.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "kit/run_program.h"
#include "system/files.h"
#include "tests/support/testing.h"
#include "xml/xml.h"

namespace tts::xml {
namespace {

using tts::testing::TempFolder;

// Hands a saved document, and the text its root must hold (UTF-8), to the
// outside readers: natively at once; in the Windows build through the folder
// that a later test of the build reads with them.
void checkOutside(const TempFolder& folder, const std::string& label, const std::string& expected) {
  const std::string saved = folder.file(label + ".xml");
  folder.write(label + ".txt", expected);
  if (const char* keep = std::getenv("TTS_XML_OUTSIDE_DIR")) {
    const std::string to = std::string(keep) + "/" + label;
    files::writeAll(to + ".xml", files::readAll(saved));
    files::writeAll(to + ".txt", files::readAll(folder.file(label + ".txt")));
  }
#ifdef TTS_XML_CHECKER
  const kit::ProgramRun run = kit::runProgram({"/usr/bin/python3", TTS_XML_CHECKER, saved});
  EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
#endif
}

std::string rootText(const Document& doc) {
  return doc.documentElement()->text();
}

using Edit = void (*)(Document&);

// Appends <salida dato=NAME>TEXT</salida> to the root.
void add(Document& doc, const std::string& text, const std::string& name = "X") {
  auto value = doc.createElement("salida");
  value->setAttribute("dato", name);
  value->setText(text);
  doc.documentElement()->appendChild(value);
}

struct RoundTrip {
  const char* label;
  std::string input;
  Edit edit;
  std::string savedHas;  // bytes the saved file must hold
  std::string text;      // the root's text, read back (UTF-8)
  size_t omitted;        // characters left out by the edit
};

class XmlRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(XmlRoundTrip, SavesWellFormedXmlThatReadsBackTheSame) {
  const RoundTrip& c = GetParam();
  TempFolder folder;
  auto doc = createDocument();
  doc->load(folder.write("in.xml", c.input));
  if (c.edit)
    c.edit(*doc);
  EXPECT_EQ(doc->omittedCharacters(), c.omitted);
  const std::string out = folder.file(std::string(c.label) + ".xml");
  doc->save(out);

  const std::string saved = folder.read(std::string(c.label) + ".xml");
  EXPECT_NE(saved.find(c.savedHas), std::string::npos) << saved;
  auto again = createDocument();
  again->load(out);
  EXPECT_EQ(rootText(*again), c.text) << saved;
  checkOutside(folder, c.label, c.text);
}

#define MIXED                        \
  "  <p>Uno <b>dos</b>  tres\n"      \
  "      cuatro <i> </i> <u/></p>\n" \
  "\t<q>  </q>\n"
const char kMixed[] = "<R>\n" MIXED "</R>";
const char kMixedInside[] = MIXED;

INSTANTIATE_TEST_SUITE_P(
    Cases, XmlRoundTrip,
    ::testing::Values(
        RoundTrip{"KeptCarriageReturn", "<R><a>uno&#13;\ndos&#13;</a></R>", nullptr,
                  "uno&#13;\ndos&#13;", "uno\r\ndos\r", 0},
        RoundTrip{"NewCarriageReturn", "<R/>", [](Document& d) { add(d, "uno\r\ndos\r"); },
                  "uno&#13;\ndos&#13;", "uno\r\ndos\r", 0},
        RoundTrip{"CarriageReturnInAttribute", "<R/>",
                  [](Document& d) { add(d, "", "a\rb\tc\nd"); }, "a&#13;b", "", 0},
        RoundTrip{"ControlCharactersLeftOut", "<R/>",
                  [](Document& d) {
                    add(d,
                        "\x01"
                        "a\x02\x1F"
                        "b\x7F\x0B");
                  },
                  ">ab\x7F</", "ab\x7F", 4},
        RoundTrip{"ControlCharactersInAttribute", "<R/>",
                  [](Document& d) {
                    add(d, "x",
                        "n\x1B"
                        "ombre\x0C");
                  },
                  "dato=\"nombre\"", "x", 2},
        RoundTrip{"KeptMixedContent", kMixed, nullptr, kMixedInside,
                  "\n  Uno dos  tres\n      cuatro   \n\t  \n", 0},
        RoundTrip{"MixedContentKeptBesideANewValue", kMixed, [](Document& d) { add(d, "nuevo"); },
                  kMixedInside, "\n  Uno dos  tres\n      cuatro   \n\t  \nnuevo", 0},
        RoundTrip{"PredefinedAndCharacterReferences",
                  "<R a=\"&quot;&apos;\"><a>&lt;&amp;&gt;&quot;&apos;&#233;&#x20AC;</a></R>",
                  nullptr, "&lt;&amp;&gt;", "<&>\"'\xC3\xA9\xE2\x82\xAC", 0},
        RoundTrip{"MarkupInNewText", "<R/>", [](Document& d) { add(d, "a<b>&c]]>d", "x&y\"z"); },
                  "]]&gt;", "a<b>&c]]>d", 0},
        RoundTrip{"CdataKept", "<R><a><![CDATA[<no> & ]]></a></R>", nullptr, "<![CDATA[<no> & ]]>",
                  "<no> & ", 0},
        RoundTrip{
            "CommentsAndInstructionsKept",
            "<?xml version=\"1.0\"?>\n<!-- antes -->\n<?pi uno?>\n<R><!-- dentro --><a>x</a></R>",
            nullptr, "<!-- dentro -->", "x", 0},
        RoundTrip{"TypeDeclarationKept", "<!DOCTYPE R SYSTEM \"nada.dtd\">\n<R><a>x</a></R>",
                  nullptr, "<!DOCTYPE R SYSTEM \"nada.dtd\">", "x", 0}),
    [](const ::testing::TestParamInfo<RoundTrip>& param) { return param.param.label; });

// Every encoding the system reads: an old value in the file's own bytes, and
// a new one with characters inside and outside the encoding, saved in that
// encoding (what it lacks as a character reference) and read back the same.
struct EncodingCase {
  const char* label;
  std::string declaration;  // the XML declaration, or empty
  std::string old;          // the old value as the file's bytes
  std::string oldText;      // the old value as UTF-8
  std::string savedHas;     // bytes the saved file must hold
};

// ASCII and Latin-1 text as UTF-16, in either byte order, with a byte-order
// mark when `bom`.
std::string utf16(const std::string& latin1, bool little, bool bom = false) {
  std::string out = bom ? (little ? "\xFF\xFE" : "\xFE\xFF") : "";
  for (char c : latin1) {
    out += little ? c : '\0';
    out += little ? '\0' : c;
  }
  return out;
}

class XmlEncodingRoundTrip : public ::testing::TestWithParam<EncodingCase> {};

// n with tilde, euro sign, s with acute, and a character beyond 16 bits.
const char kNew[] = "\xC3\xB1 \xE2\x82\xAC \xC5\x9B \xF0\x9F\x98\x80";

TEST_P(XmlEncodingRoundTrip, KeepsTheEncodingAndEveryCharacter) {
  const EncodingCase& c = GetParam();
  TempFolder folder;
  auto doc = createDocument();
  const bool wide = c.label[0] == 'U' && c.label[3] == '1';  // Utf16...
  const bool little = wide && c.label[5] == 'L';
  std::string input = c.declaration + "<R><a>";
  input = wide ? utf16(input, little, true) + c.old + utf16("</a></R>", little)
               : input + c.old + "</a></R>";
  doc->load(folder.write("in.xml", input));
  add(*doc, kNew);
  doc->save(folder.file(std::string(c.label) + ".xml"));

  const std::string saved = folder.read(std::string(c.label) + ".xml");
  EXPECT_NE(saved.find(c.savedHas), std::string::npos) << saved;
  auto again = createDocument();
  again->load(folder.file(std::string(c.label) + ".xml"));
  const std::string expected = c.oldText + kNew;
  EXPECT_EQ(rootText(*again), expected);
  checkOutside(folder, c.label, expected);
}

std::string declared(const std::string& encoding) {
  return "<?xml version=\"1.0\" encoding=\"" + encoding + "\"?>\n";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, XmlEncodingRoundTrip,
    ::testing::Values(
        EncodingCase{"Undeclared", "", "a\xC3\xB1o", "a\xC3\xB1o", "a\xC3\xB1o"},
        EncodingCase{"Utf8", declared("UTF-8"), "a\xC3\xB1o", "a\xC3\xB1o", "\xE2\x82\xAC"},
        EncodingCase{"Utf8Bom", "\xEF\xBB\xBF", "a\xC3\xB1o", "a\xC3\xB1o", "\xEF\xBB\xBF<"},
        EncodingCase{"Utf16LE", declared("UTF-16"), utf16("a\xF1o", true), "a\xC3\xB1o",
                     utf16("a\xF1o", true)},
        EncodingCase{"Utf16BE", declared("UTF-16"), utf16("a\xF1o", false), "a\xC3\xB1o",
                     utf16("a\xF1o", false)},
        EncodingCase{"Latin1", declared("ISO-8859-1"), "a\xF1o", "a\xC3\xB1o", "\xF1 &#"},
        EncodingCase{"Latin9", declared("ISO-8859-15"), "a\xF1o \xA4", "a\xC3\xB1o \xE2\x82\xAC",
                     "\xF1 \xA4 &#"},
        EncodingCase{"Windows1252", declared("windows-1252"), "a\xF1o \x80",
                     "a\xC3\xB1o \xE2\x82\xAC", "\xF1 \x80 &#"},
        EncodingCase{"Latin2", declared("ISO-8859-2"), "\xB6l\xE9", "\xC5\x9Bl\xC3\xA9", " \xB6 "},
        EncodingCase{"Windows1250", declared("windows-1250"), "\x9Cl\xE9", "\xC5\x9Bl\xC3\xA9",
                     " \x9C "},
        EncodingCase{"Ascii", declared("US-ASCII"), "a&#241;o", "a\xC3\xB1o", "&#"}),
    [](const ::testing::TestParamInfo<EncodingCase>& param) { return param.param.label; });

}  // namespace
}  // namespace tts::xml

namespace tts::xml {
namespace {

TEST(XmlOmitted, CountsWhatWasLeftOutSinceTheLastLoad) {
  TempFolder folder;
  const std::string path = folder.write("in.xml", "<R/>");
  auto doc = createDocument();
  doc->load(path);
  add(*doc, "a\x01\x02", "b\x03");
  EXPECT_EQ(doc->omittedCharacters(), 3u);
  doc->load(path);
  EXPECT_EQ(doc->omittedCharacters(), 0u);
  add(*doc, "\x04");
  EXPECT_EQ(doc->omittedCharacters(), 1u);
}

}  // namespace
}  // namespace tts::xml
