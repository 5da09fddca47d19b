// The window program's pure rules, built everywhere (natively and under Wine):
// parameter splitting, the host handle, the error report's full stop, the
// start-time mask and the open dialog's default extension.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/mask_rules.h"
#include "app/message_rules.h"
#include "app/parameters.h"
#include "tests/support/testing.h"

namespace tts::app {
namespace {

struct SplitCase {
  const char* line;
  std::vector<std::string> parameters;
};

class SplitParameters : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitParameters, AsTheRuntimeSplitsThem) {
  EXPECT_EQ(splitParameters(GetParam().line), GetParam().parameters);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SplitParameters,
    ::testing::Values(SplitCase{"prog.exe", {}}, SplitCase{"", {}},
                      SplitCase{"prog.exe exportar 1A2B", {"exportar", "1A2B"}},
                      SplitCase{"\"C:\\Program Files\\T\\prog.exe\" importar 1a2b",
                                {"importar", "1a2b"}},
                      SplitCase{"prog.exe\t exportar  \t 0 ", {"exportar", "0"}},
                      SplitCase{"prog.exe \"exportar\" \"1a 2b\"", {"exportar", "1a 2b"}},
                      SplitCase{"prog.exe ex\"por tar\"x y", {"expor tarx", "y"}},
                      // Backslashes are plain characters, quotes are never escaped.
                      SplitCase{"prog.exe a\\\"b c\\\" d", {"a\\b c\\", "d"}},
                      // Empty "" pairs between items vanish; an unclosed quote runs to the end.
                      SplitCase{"prog.exe \"\" exportar \"\"\"\" 12", {"exportar", "12"}},
                      SplitCase{"prog.exe \"abierto hasta el fin", {"abierto hasta el fin"}},
                      SplitCase{"prog.exe uno dos tres", {"uno", "dos", "tres"}},
                      SplitCase{"prog.exe \xF1u 1", {"\xF1u", "1"}}));

TEST(HostHandleValue, IsHexadecimalAfterADollar) {
  EXPECT_EQ(hostHandleValue("1A2B"), 0x1A2B);
  EXPECT_EQ(hostHandleValue("1a2b"), 0x1A2B);
  EXPECT_EQ(hostHandleValue("0"), 0);
  EXPECT_EQ(hostHandleValue("0000000010020"), 0x10020);
  EXPECT_THROW_MSG(hostHandleValue("0x1A"), "'$0x1A' no es un valor entero válido");
  EXPECT_THROW_MSG(hostHandleValue("$1A"), "'$$1A' no es un valor entero válido");
  EXPECT_THROW_MSG(hostHandleValue("12G"), "'$12G' no es un valor entero válido");
  EXPECT_THROW_MSG(hostHandleValue(""), "'$' no es un valor entero válido");
  EXPECT_THROW_MSG(hostHandleValue("123456789"), "'$123456789' no es un valor entero válido");
}

TEST(ErrorReport, AppendsAFullStopOnlyWhenMissing) {
  EXPECT_EQ(withFullStop("'' no es un valor entero válido"), "'' no es un valor entero válido.");
  EXPECT_EQ(withFullStop("Fin."), "Fin.");
  EXPECT_EQ(withFullStop("¿Qué?"), "¿Qué?.");
  EXPECT_EQ(withFullStop(""), "");
}

// ---- mask "!90:00;1;_" ----

TEST(Mask, LaysAnyTextOnItsPlaces) {
  EXPECT_EQ(mask::editText("08:00"), "08:00");
  EXPECT_EQ(mask::editText(" 8:00"), "_8:00");
  EXPECT_EQ(mask::editText("8:0"), "8_:__");
  EXPECT_EQ(mask::editText("ab-cd9"), "__:__");
  EXPECT_EQ(mask::editText(""), "__:__");
  EXPECT_EQ(mask::valueText("_8:00"), " 8:00");
  EXPECT_EQ(mask::valueText("1_:__"), "1 :  ");
}

TEST(Mask, CompleteNeedsEveryRequiredDigit) {
  for (const char* good : {"08:00", "_8:00", "23:59", "99:99"}) {
    EXPECT_TRUE(mask::isComplete(good)) << good;
  }
  for (const char* bad : {"8_:00", "08:0_", "08:_0", "__:__", "08-00", "08:00 ", " 8:00", ""}) {
    EXPECT_FALSE(mask::isComplete(bad)) << bad;
  }
}

// Keys typed from a state; '\b' is backspace and '\x7f' delete.
struct TypingCase {
  const char* start;
  size_t selStart;
  size_t selEnd;
  const char* keys;
  const char* text;  // nullptr: the last key is refused
  size_t caret;
};

class MaskTyping : public ::testing::TestWithParam<TypingCase> {};

TEST_P(MaskTyping, GivesTextAndCaret) {
  const TypingCase& c = GetParam();
  std::optional<mask::State> s = mask::State{c.start, c.selStart, c.selEnd};
  for (const char* k = c.keys; *k && s; ++k) {
    if (*k == '\b') {
      s = mask::backspace(*s);
    } else if (*k == '\x7f') {
      s = mask::erase(*s);
    } else {
      s = mask::type(*s, *k);
    }
  }
  if (!c.text) {
    EXPECT_FALSE(s.has_value());
    return;
  }
  ASSERT_TRUE(s.has_value());
  EXPECT_EQ(s->text, c.text);
  EXPECT_EQ(s->selStart, c.caret);
  EXPECT_EQ(s->selEnd, c.caret);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MaskTyping,
    ::testing::Values(
        // Digits overwrite and jump the fixed ":".
        TypingCase{"08:00", 0, 5, "0730", "07:30", 5},
        TypingCase{"08:00", 0, 0, "0930", "09:30", 5}, TypingCase{"08:00", 1, 1, "9", "09:00", 3},
        // A ":" after one hour digit moves it right: the optional place stays empty.
        TypingCase{"08:00", 0, 5, "7:45", "_7:45", 5}, TypingCase{"08:00", 0, 5, "7", "7_:__", 1},
        TypingCase{"08:00", 0, 0, " 7:45", "_7:45", 5},
        // Refused keys.
        TypingCase{"08:00", 5, 5, "1", nullptr, 0}, TypingCase{"08:00", 0, 0, "a", nullptr, 0},
        TypingCase{"08:00", 4, 4, ":", nullptr, 0}, TypingCase{"08:00", 0, 5, "07:30", "07:30", 5},
        TypingCase{"08:00", 0, 0, "\b", nullptr, 0}, TypingCase{"08:00", 5, 5, "\x7f", nullptr, 0},
        // Backspace and delete empty places and skip the ":".
        TypingCase{"08:00", 3, 3, "\b", "0_:00", 1}, TypingCase{"08:00", 5, 5, "\b\b", "08:__", 3},
        TypingCase{"08:00", 2, 2, "\x7f", "08:_0", 3}, TypingCase{"08:00", 1, 4, "\b", "0_:_0", 1},
        // A text set from outside is laid on the mask before the key.
        TypingCase{"7", 1, 1, "5", "75:__", 3}));

TEST(DefaultExtension, AddedOnlyToANameWithout) {
  EXPECT_EQ(withDefaultExtension("C:\\QTEMP\\scolvia\\escuela"), "C:\\QTEMP\\scolvia\\escuela.xml");
  EXPECT_EQ(withDefaultExtension("C:\\QTEMP\\scolvia\\escuela.xml"),
            "C:\\QTEMP\\scolvia\\escuela.xml");
  EXPECT_EQ(withDefaultExtension("C:\\QTEMP\\scolvia\\escuela.XML"),
            "C:\\QTEMP\\scolvia\\escuela.XML");
  EXPECT_EQ(withDefaultExtension("C:\\datos.v2\\escuela"), "C:\\datos.v2\\escuela.xml");
  EXPECT_EQ(withDefaultExtension("C:\\a\\b.txt"), "C:\\a\\b.txt");
  // Windows also splits a path at "/" and after a drive's ":".
  EXPECT_EQ(withDefaultExtension("C:/datos.v2/escuela"), "C:/datos.v2/escuela.xml");
  EXPECT_EQ(withDefaultExtension("C:escuela"), "C:escuela.xml");
  EXPECT_EQ(withDefaultExtension("C:\\QTEMP\\"), "C:\\QTEMP\\");
}

}  // namespace
}  // namespace tts::app
