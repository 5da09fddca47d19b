// The markup escaper: which characters each way writes as references, and the
// in-place writer's one-pass check for text that is plain ASCII XML can hold
// (what the result writer takes as it is, and otherwise converts first).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "xml/writing.h"

namespace tts::xml {
namespace {

struct EscapeCase {
  const char* label;
  std::string text;
  Escape how;
  std::string escaped;
  bool plainAscii;  // the in-place writer takes it with plainAsciiOnly
};

const EscapeCase kCases[] = {
    {"Empty", "", Escape::SavedText, "", true},
    {"PlainCode", "1ESOA-3", Escape::SavedText, "1ESOA-3", true},
    {"MarkupEverywhere", "&<>\"'", Escape::Markup, "&amp;&lt;&gt;&quot;&#39;", true},
    {"TextKeepsQuotes", "a&b<c>\"d'", Escape::SavedText, "a&amp;b&lt;c&gt;\"d'", true},
    {"AttributeQuotesOnlyDouble", "\"x'", Escape::SavedAttribute, "&quot;x'", true},
    {"LineEndsInText", "a\r\nb\tc", Escape::SavedText, "a&#13;\nb\tc", true},
    {"LineEndsInAttribute", "a\r\nb\tc", Escape::SavedAttribute, "a&#13;&#10;b&#9;c", true},
    {"LineEndsInMarkup", "a\r\nb\tc", Escape::Markup, "a\r\nb\tc", true},
    {"ReferencesAtBothEnds", "&x&", Escape::SavedText, "&amp;x&amp;", true},
    {"DeleteIsAscii", "a\x7F", Escape::SavedText, "a\x7F", true},
    // Above ASCII and the controls XML cannot hold stay as they are here; the
    // in-place writer gives them back to its caller.
    {"AccentAfterReference", "&Matem\xE1ticas", Escape::SavedText, "&amp;Matem\xE1ticas", false},
    {"Utf8Accent",
     "N\xC3\xBA\xC3\xB1"
     "ez<",
     Escape::SavedAttribute,
     "N\xC3\xBA\xC3\xB1"
     "ez&lt;",
     false},
    {"ControlLast", "ctl\x01", Escape::SavedText, "ctl\x01", false},
    {"ControlAlone", "\x1F", Escape::Markup, "\x1F", false},
};

class Escaper : public ::testing::TestWithParam<EscapeCase> {};

TEST_P(Escaper, AppendsAndWritesTheSameReferences) {
  const EscapeCase& c = GetParam();
  std::string out = "kept";
  appendEscaped(out, c.text, c.how);
  EXPECT_EQ(out, "kept" + c.escaped);
  EXPECT_EQ(escaped(c.text, c.how), c.escaped);

  // Room for the worst case and a guard after it: the writer stays within.
  std::vector<char> buffer(kEscapedMax * c.text.size() + 1, '#');
  char* end = writeEscaped(buffer.data(), c.text, c.how, false);
  ASSERT_NE(end, nullptr);
  EXPECT_EQ(std::string(buffer.data(), end), c.escaped);
  EXPECT_EQ(buffer.back(), '#');

  end = writeEscaped(buffer.data(), c.text, c.how, true);
  if (c.plainAscii) {
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(std::string(buffer.data(), end), c.escaped);
  } else {
    EXPECT_EQ(end, nullptr);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, Escaper, ::testing::ValuesIn(kCases),
                         [](const auto& param) { return std::string(param.param.label); });

TEST(EscaperRoom, TheLongestReferenceFitsTheRoomGiven) {
  const std::string quotes(50, '"');
  std::vector<char> buffer(kEscapedMax * quotes.size());
  char* end = writeEscaped(buffer.data(), quotes, Escape::SavedAttribute, true);
  ASSERT_NE(end, nullptr);
  EXPECT_EQ(end, buffer.data() + buffer.size());
}

}  // namespace
}  // namespace tts::xml
