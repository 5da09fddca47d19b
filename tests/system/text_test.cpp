#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

#include "system/text.h"
#include "tests/support/codes.h"
#include "tests/support/testing.h"

namespace tts {
namespace {

TEST(Trim, RemovesCodesUpTo32AtBothEndsOnly) {
  EXPECT_EQ(trim("\t\n  a b\r\n\x01"), "a b");
  EXPECT_EQ(trim(std::string("\0x\0", 3)), "x");
  EXPECT_EQ(trim(" \t\r\n"), "");
  EXPECT_EQ(trim("ñ "), "ñ");
  EXPECT_TRUE(isBlank(" \t\x1f"));
  EXPECT_TRUE(isBlank(""));
  EXPECT_FALSE(isBlank(" . "));
}

struct IntegerCase {
  const char* text;
  int32_t value;
};

class ToIntegerAccepts : public ::testing::TestWithParam<IntegerCase> {};

TEST_P(ToIntegerAccepts, Value) {
  EXPECT_EQ(toInteger(GetParam().text), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ToIntegerAccepts,
    ::testing::Values(IntegerCase{"0", 0}, IntegerCase{"55", 55}, IntegerCase{"  7", 7},
                      IntegerCase{"+12", 12}, IntegerCase{"-3", -3}, IntegerCase{"007", 7},
                      IntegerCase{"2147483647", INT32_MAX}, IntegerCase{"-2147483648", INT32_MIN},
                      IntegerCase{"$1A2B", 0x1A2B}, IntegerCase{"$1a2b", 0x1A2B},
                      IntegerCase{"x10", 16}, IntegerCase{"X10", 16}, IntegerCase{"0x10", 16},
                      IntegerCase{"0X10", 16}, IntegerCase{"$FFFFFFFF", -1},
                      IntegerCase{"$000000001", 1}, IntegerCase{"-$10", -16}));

class ToIntegerRejects : public ::testing::TestWithParam<const char*> {};

TEST_P(ToIntegerRejects, WithTheConversionMessage) {
  const char* text = GetParam();
  EXPECT_THROW_MSG(toInteger(text), std::string("'") + text + "' no es un valor entero válido");
}

INSTANTIATE_TEST_SUITE_P(Cases, ToIntegerRejects,
                         ::testing::Values("", " ", "5 ", "1.5", "2147483648", "-2147483649", "12a",
                                           "$", "$0x1A2B", "$$1", "$123456789", "0x", "\t5", "--1",
                                           "+", "55min"));

TEST(ToInteger, MessageIsTheSystemsText) {
  // The message is 8-bit ANSI text: "á" is one byte, 0xE1.
  EXPECT_EQ(conversionErrorMessage("x"), "'x' no es un valor entero v\xE1lido");
}

TEST(AnsiConversion, WesternLettersRoundTrip) {
  const std::string utf8 =
      "\xC3\xB1\xC3\x91\xC3\xA1\xC3\xA9\xC3\xAD\xC3\xB3\xC3\xBA\xC3\xBC\xE2\x82\xAC";
  const std::string ansi = "\xF1\xD1\xE1\xE9\xED\xF3\xFA\xFC\x80";
  EXPECT_EQ(ansiFromUtf8(utf8), ansi);
  EXPECT_EQ(utf8FromAnsi(ansi), utf8);
}

TEST(AnsiConversion, UnrepresentableBecomesQuestionMark) {
  EXPECT_EQ(ansiFromUtf8("a\xE4\xB8\xAD"
                         "b"),
            "a?b");  // CJK
  EXPECT_EQ(ansiFromUtf8("\xC5\x81"
                         "odz"),
            "?odz");                                 // Polish L with stroke
  EXPECT_EQ(ansiFromUtf8("\xF0\x9F\x98\x80"), "?");  // emoji, 4 bytes
}

// Sequences that are not UTF-8 never become a character: an overlong NUL or
// slash used to slip through as one.
TEST(AnsiConversion, MalformedUtf8BecomesQuestionMarksOnly) {
  const char* const cases[] = {
      "\xC0\x80",          // overlong NUL
      "\xC0\xAF",          // overlong "/"
      "\xE0\x80\xAF",      // overlong "/", three bytes
      "\xED\xA0\x80",      // a surrogate
      "\xF4\x90\x80\x80",  // beyond U+10FFFF
      "\xC3",              // truncated
      "\x80",              // a lone continuation byte
  };
  for (const char* bytes : cases) {
    const std::string ansi = ansiFromUtf8(bytes);
    EXPECT_FALSE(ansi.empty()) << bytes;
    EXPECT_EQ(ansi.find_first_not_of('?'), std::string::npos) << ansi;
  }
}

TEST(EqualIgnoringCase, WholeTextsAccentedLettersIncluded) {
  struct Case {
    std::string a;
    std::string b;
    bool same;
  };
  const Case cases[] = {
      {"MAT1", "mat1", true},
      {"", "", true},
      {"Espa\xF1ol", "ESPA\xD1OL", true},  // ñ Ñ
      {"F\xCDSICA", "f\xEDsica", true},    // Í í
      {"\xC1LGEBRA", "\xE1lgebra", true},  // Á á
      {"\xDC"
       "B",
       "\xFC"
       "b",
       true},                                   // Ü ü
      {"ALGEBRA", "\xC1LGEBRA", false},         // an accent makes another code
      {"MAT1", "MAT1 ", false},                 // whole codes: no blank is ignored
      {"MATEMATICAS1", "MATEMATICAS2", false},  // beyond the field's ten characters
      {"MAT", "MATE", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(equalIgnoringCase(c.a, c.b), c.same) << c.a << " / " << c.b;
    EXPECT_EQ(equalIgnoringCase(c.b, c.a), c.same) << c.b << " / " << c.a;
  }
}

// The key stands for the comparison: equal keys exactly for the texts that
// equalIgnoringCase() calls equal, over the cases above and over many random
// codes, most of them meeting again in another letter case.
TEST(CaseFreeKey, EqualExactlyWhenTheTextsCompareEqual) {
  const std::pair<std::string, std::string> fixed[] = {
      {"MAT1", "mat1"},
      {"", ""},
      {"Espa\xF1ol", "ESPA\xD1OL"},
      {"ALGEBRA", "\xC1LGEBRA"},
      {"MAT1", "MAT1 "},
      {"MAT", "MATE"},
      {"", "a"},
      {"co-op", "coop"},
      {"Stra\xDF"
       "e",
       "STRASSE"},
      {"\xAD", ""},
      {"A\xAD"
       "B",
       "ab"},
      {"O'NEIL", "oneil"},
  };
  for (const auto& [a, b] : fixed) {
    EXPECT_EQ(caseFreeKey(a) == caseFreeKey(b), equalIgnoringCase(a, b)) << a << " / " << b;
  }
  std::mt19937 random(15);
  std::vector<std::string> codes;
  std::vector<std::pair<size_t, size_t>> pairs;  // each code against another
  for (size_t i = 0; i < 4000; ++i) {
    const size_t other = codes.empty() ? 0 : random() % codes.size();
    const bool again = !codes.empty() && random() % 2 == 0;
    codes.push_back(again ? testing::recased(codes[other], random) : testing::randomCode(random));
    pairs.emplace_back(i, other);  // the code it came from, or any earlier one
    pairs.emplace_back(i, i == 0 ? 0 : i - 1);
  }
  size_t equalPairs = 0;
  for (const auto& [i, j] : pairs) {
    const bool same = equalIgnoringCase(codes[i], codes[j]);
    equalPairs += same;
    ASSERT_EQ(caseFreeKey(codes[i]) == caseFreeKey(codes[j]), same)
        << codes[i] << " / " << codes[j];
  }
  EXPECT_GT(equalPairs, 1000u);  // the codes do meet again
}

TEST(LowerAscii, OnlyAsciiLetters) {
  EXPECT_EQ(lowerAscii("EXPORTAR Ñ"), "exportar \xD1");
}

}  // namespace
}  // namespace tts
