// Documents that are not well-formed XML 1.0 (with namespaces), and documents
// whose DTD declares entities, are refused by every back end with a message
// naming the file and the place of the fault, whether loaded or only read for
// their rows.
#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#endif

#include <string>

#include "system/files.h"
#include "tests/support/testing.h"
#include "xml/xml.h"

namespace tts::xml {
namespace {

using tts::testing::TempFolder;

struct Refused {
  const char* label;
  std::string bytes;
  int line;            // the line the message names
  const char* reason;  // the reason, as this system words it (libxml2 back end)
  bool ours = false;   // refused by our own check, before any parser
};

std::string nested(int depth) {
  std::string out;
  for (int i = 0; i < depth; ++i)
    out += "<a>";
  for (int i = 0; i < depth; ++i)
    out += "</a>";
  return "<R>\n" + out + "</R>";
}

// A byte-order mark and ASCII text as UTF-16LE.
std::string utf16le(const std::string& ascii) {
  std::string out = "\xFF\xFE";
  for (char c : ascii) {
    out += c;
    out += '\0';
  }
  return out;
}

const char kEntities[] = "declara entidades";

// A prolog longer than the first piece of the file read before parsing: a
// comment, a type declaration's internal subset, or blank lines that long.
std::string longComment() {
  return "<!--" + std::string(100000, 'x') + "-->\n";
}

std::string longSubset() {
  std::string subset;
  for (int i = 0; i < 5000; ++i)
    subset += "<!ELEMENT e" + std::to_string(i) + " ANY>\n";
  return subset;
}

// The Windows component words the reasons for malformed documents itself, and
// places them itself.
#ifdef _WIN32
constexpr bool kOwnReasons = false;
#else
constexpr bool kOwnReasons = true;
#endif

// Under Wine, ntdll exports wine_get_version.
const bool kWine = [] {
#ifdef _WIN32
  HMODULE ntdll = GetModuleHandleA("ntdll.dll");
  return ntdll && GetProcAddress(ntdll, "wine_get_version");
#else
  return false;
#endif
}();

class XmlRefused : public ::testing::TestWithParam<Refused> {};

TEST_P(XmlRefused, NamesTheFileAndThePlace) {
  if (kWine && GetParam().label == std::string("UnboundPrefix"))
    GTEST_SKIP() << "Wine's component does not check namespaces (the platform's own does)";
  TempFolder folder;
  const std::string path = folder.write("escuela.xml", GetParam().bytes);
  auto doc = createDocument();
  try {
    doc->load(path);
    ADD_FAILURE() << "loaded";
  } catch (const Error& e) {
    const std::string message = e.what();
    EXPECT_NE(message.find("El archivo '" + files::pathForMessage(path) +
                           "' no es un documento XML válido: "),
              std::string::npos)
        << message;
    // The Windows component words its own reasons and places (Wine's gives
    // neither); the entity and depth refusals are ours on every build.
    if (kOwnReasons || GetParam().ours) {
      EXPECT_NE(message.find("(línea " + std::to_string(GetParam().line) + ", columna "),
                std::string::npos)
          << message;
      EXPECT_NE(message.find(GetParam().reason), std::string::npos) << message;
    }
    // Reading rows straight from the file refuses it in the same words.
    EXPECT_THROW_MSG(readRows(path, {"/R/a"}, "b", "c", "d"), message);
  }
  // A refused load leaves the document as it was: still without a root.
  EXPECT_EQ(doc->documentElement(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, XmlRefused,
    ::testing::Values(
        Refused{"TextBeforeRoot", "texto\n<R/>", 1, "antes de"},
        Refused{"TextAfterRoot", "<R/>\ntexto", 2, "después del elemento raíz"},
        Refused{"SecondRoot", "<R/>\n<S/>", 2, "después del elemento raíz"},
        Refused{"DuplicateAttribute", "<R>\n<a x=\"1\" x=\"2\"/></R>", 2, "repite un atributo"},
        Refused{"UndeclaredEntity", "<R>\n<a>&nada;</a></R>", 2, "entidad que no está declarada"},
        Refused{"BareAmpersand", "<R>\n<a>uno & dos</a></R>", 2, "&amp;"},
        Refused{"LessThanInAttribute", "<R>\n<a x=\"<\"/></R>", 2, "contiene el carácter <"},
        Refused{"CdataEndInText", "<R>\n<a>a]]>b</a></R>", 2, "]]>"},
        Refused{"DoubleHyphenInComment", "<R>\n<!-- a -- b --></R>", 2, "--"},
        Refused{"CharacterZero", "<R>\n<a>a&#0;b</a></R>", 2, "referencia de carácter"},
        Refused{"CharacterOne", "<R>\n<a>&#1;</a></R>", 2, "referencia de carácter"},
        Refused{"Surrogate", "<R>\n<a>&#xD800;</a></R>", 2, "referencia de carácter"},
        Refused{"BeyondUnicode", "<R>\n<a>&#x110000;</a></R>", 2, "referencia de carácter"},
        Refused{"RawControlCharacter",
                "<R>\n<a>a\x01"
                "b</a></R>",
                2, "carácter que XML no admite"},
        Refused{"UnboundPrefix", "<R>\n<p:a/></R>", 2, "prefijo"},
        Refused{"MismatchedEndTag", "<R>\n<a></b></R>", 2, "etiqueta de cierre"},
        Refused{"Unclosed", "<R>\n<a>", 2, "no está cerrado"},
        Refused{"Latin1BytesUndeclared", "<R>\n<a>a\xF1o</a></R>", 2, "codificación"},
        Refused{"DeclarationNotFirst", "\n<?xml version=\"1.0\"?><R/>", 2, "al principio", true},
        Refused{"DeclarationAfterComment", "<!-- a -->\n <?xml version=\"1.0\"?><R/>", 2,
                "al principio", true},
        Refused{"TooDeep", nested(100000), 2, "anida elementos a más de 256 niveles", true},
        Refused{"DeclaredEntity",
                "<?xml version=\"1.0\"?>\n<!DOCTYPE R [\n<!ENTITY n \"x\">]>\n<R>&n;</R>", 3,
                kEntities, true},
        Refused{"ParameterEntity",
                "<!DOCTYPE R [ <!-- [ --> <!ATTLIST R a CDATA \">\">\n"
                "<!ENTITY % p \"x\">]><R/>",
                2, kEntities, true},
        Refused{"ExternalEntity",
                "<!DOCTYPE R [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>\n<R>&x;</R>", 1,
                kEntities, true},
        Refused{"EntityExpansion",
                "<!DOCTYPE R [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;\">"
                "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">]><R>&c;&c;&c;&c;</R>",
                1, kEntities, true},
        Refused{"Utf16DeclaredEntity", utf16le("<!DOCTYPE R [<!ENTITY n \"x\">]><R/>"), 1,
                kEntities, true},
        Refused{"EntityAfterLongComment",
                "<?xml version=\"1.0\"?>\n" + longComment() +
                    "<!DOCTYPE R [\n<!ENTITY n \"x\">]>\n<R>&n;</R>",
                4, kEntities, true},
        Refused{"EntityAfterLongSubset",
                "<!DOCTYPE R [\n" + longSubset() + "<!ENTITY n \"x\">]>\n<R/>", 5002, kEntities,
                true},
        Refused{"EntityAfterBlankLines",
                std::string(100000, '\n') + "<!DOCTYPE R [<!ENTITY n \"x\">]><R/>", 100001,
                kEntities, true},
        Refused{"Utf16EntityAfterLongComment",
                utf16le(longComment() + "<!DOCTYPE R [<!ENTITY n \"x\">]><R/>"), 2, kEntities,
                true}),
    [](const ::testing::TestParamInfo<Refused>& param) { return param.param.label; });

// A type declaration without entities is no fault: one that only names the
// root, and one that names an external DTD, which is never fetched.
TEST(XmlAccepted, TypeDeclarationsWithoutEntities) {
  const std::string cases[] = {
      "<!DOCTYPE R>\n<R><a>uno</a></R>",
      "<!DOCTYPE R SYSTEM \"http://192.0.2.1/nada.dtd\">\n<R><a>uno</a></R>",
      "<!DOCTYPE R [<!ELEMENT R ANY><!-- <!ENTITY no \"x\"> -->]>\n<R><a>uno</a></R>",
      "<?xml version=\"1.0\"?>\n<!-- <!DOCTYPE R [<!ENTITY n \"x\">]> -->\n<R><a>uno</a></R>",
      "<!DOCTYPE R SYSTEM \"a[<!ENTITY n\" [<?p <!ENTITY n 'x'>?>]>\n"
      "<R><a>uno</a></R>",
      // A prolog longer than the part of the file read before parsing.
      longComment() + "<!DOCTYPE R [\n" + longSubset() + "]>\n<R><a>uno</a></R>",
      longComment() + "<R><a>uno</a></R>" + longComment(),
  };
  TempFolder folder;
  for (const std::string& bytes : cases) {
    auto doc = createDocument();
    doc->load(folder.write("tipo.xml", bytes));
    EXPECT_EQ(doc->documentElement()->selectSingleNode("a")->text(), "uno") << bytes.substr(0, 80);
  }
}

TEST(XmlAccepted, NestingWellWithinTheLimit) {
  TempFolder folder;
  auto doc = createDocument();
  doc->load(folder.write("hondo.xml", nested(200)));
  EXPECT_EQ(doc->documentElement()->selectNodes("a").size(), 1u);
}

}  // namespace
}  // namespace tts::xml
