// The quick walk over a document's markup: where the root's first child of a
// name lies (what the Windows back end cuts out before its component parses
// the rest), and how deep elements nest (what it refuses before the component
// sees the text).
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tests/support/testing.h"
#include "xml/prolog.h"
#include "xml/tags.h"

namespace tts::xml {
namespace {

struct SpanCase {
  const char* label;
  std::string text;
  std::optional<std::string> child;  // the text of the span, or no span
};

const SpanCase kSpans[] = {
    {"Indented",
     "<?xml version=\"1.0\"?>\n<!-- a -->\n<R>\n  <A/>\n  <SALIDAS a=\"x>y\" b='/>'>\n"
     "    <SALIDAS/><l>t</l>\n  </SALIDAS>\n  <SALIDAS>2</SALIDAS>\n</R>\n",
     "<SALIDAS a=\"x>y\" b='/>'>\n    <SALIDAS/><l>t</l>\n  </SALIDAS>"},
    {"LookalikesFirst",
     "<R><!--<SALIDAS>x</SALIDAS>--><![CDATA[<SALIDAS>]]><?p <SALIDAS>?><SALIDASX/>"
     "<x a='>SALIDAS'/><B><SALIDAS/></B><SALIDAS/></R>",
     "<SALIDAS/>"},
    {"PrefixedNamespaceDeclared", "<R xmlns:p=\"urn:p\"><p:SALIDAS/><SALIDAS>1</SALIDAS></R>",
     "<SALIDAS>1</SALIDAS>"},
    {"RootOfTheSameName", "<SALIDAS><SALIDAS>in</SALIDAS></SALIDAS>", "<SALIDAS>in</SALIDAS>"},
    {"OnlyDeeper", "<R><A><SALIDAS/></A></R>", std::nullopt},
    {"None", "<R><A/></R>", std::nullopt},
    {"EmptyRoot", "<R/>", std::nullopt},
    {"DocumentType", "<!DOCTYPE R>\n<R><SALIDAS/></R>", std::nullopt},
    {"DefaultNamespaceOnTheRoot", "<R xmlns=\"urn:d\"><SALIDAS/></R>", std::nullopt},
    {"DefaultNamespaceOnTheChild", "<R><SALIDAS xmlns = 'urn:d'/></R>", std::nullopt},
    {"NotClosed", "<R><SALIDAS><a>x</a>", std::nullopt},
    {"TagNotClosed", "<R><SALIDAS a=\"1>", std::nullopt},
};

void PrintTo(const SpanCase& c, std::ostream* os) {
  *os << c.label;
}

class ChildSpan : public ::testing::TestWithParam<SpanCase> {};

TEST_P(ChildSpan, FindsTheRootsFirstChildOfTheName) {
  const std::string& text = GetParam().text;
  const std::optional<std::pair<size_t, size_t>> span = childSpan(text, "SALIDAS");
  ASSERT_EQ(span.has_value(), GetParam().child.has_value());
  if (span) {
    EXPECT_EQ(text.substr(span->first, span->second - span->first), *GetParam().child);
  }
}

INSTANTIATE_TEST_SUITE_P(Texts, ChildSpan, ::testing::ValuesIn(kSpans),
                         [](const ::testing::TestParamInfo<SpanCase>& param) {
                           return std::string(param.param.label);
                         });

std::string nested(size_t depth, const std::string& inside) {
  std::string out;
  for (size_t i = 0; i < depth; ++i)
    out += "<a>";
  out += inside;
  for (size_t i = 0; i < depth; ++i)
    out += "</a>";
  return out;
}

// Only elements count: empty elements, and markup inside comments, CDATA
// sections, instructions and quoted values, do not.
TEST(DeepNesting, CountsOnlyOpenElements) {
  const std::string limit =
      nested(kMaxElementDepth, "<b/><!--<c>--><![CDATA[<c>]]><?p <c>?><d e='<c>' f=\"<c>\"/>");
  EXPECT_NO_THROW(refuseDeepNesting(limit, "hondo.xml"));
  EXPECT_THROW_MSG(refuseDeepNesting("\n" + nested(kMaxElementDepth + 1, ""), "hondo.xml"),
                   "El archivo 'hondo.xml' no es un documento XML v\xE1lido: anida elementos a "
                   "m\xE1s de 256 niveles (l\xEDnea 2, columna " +
                       std::to_string(3 * kMaxElementDepth + 1) + ")");
}

}  // namespace
}  // namespace tts::xml
