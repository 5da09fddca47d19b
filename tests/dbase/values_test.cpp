// A field's text read as a number, a whole number or a logical value, and
// values written into one record's bytes and read back from them, without a
// table file: the conversions and their whole messages.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <optional>
#include <random>
#include <vector>

#include "dbase/cells.h"
#include "dbase/values.h"
#include "tests/support/testing.h"

namespace tts::dbase {
namespace {

const std::string kTable = "C:\\QTEMP\\SOLUC.DBF";
constexpr const char* kWhere = " (campo 'DIA' de la tabla 'C:\\QTEMP\\SOLUC.DBF')";

TEST(DbaseValues, NumbersOfText) {
  struct Case {
    const char* text;
    double value;
  };
  for (const Case& c : {Case{"12.5", 12.5}, Case{"  7 ", 7}, Case{"-3", -3}, Case{"", 0},
                        Case{"   ", 0}, Case{"0.0001", 0.0001}}) {
    EXPECT_EQ(numberOfText(c.text, kTable, "DIA"), c.value) << c.text;
  }
  for (const char* bad : {"abc", "12x", "1 2"}) {
    EXPECT_THROW_MSG(numberOfText(bad, kTable, "DIA"),
                     "'" + std::string(bad) + "' no es un valor de coma flotante válido" + kWhere);
  }
}

TEST(DbaseValues, WholeNumbersOfText) {
  struct Case {
    const char* text;
    int32_t value;
  };
  for (const Case& c : {Case{"42", 42}, Case{"-7", -7}, Case{"", 0}, Case{"$1A", 26},
                        Case{"2147483647", 2147483647}}) {
    EXPECT_EQ(integerOfText(c.text, kTable, "DIA"), c.value) << c.text;
  }
  for (const char* bad : {"4.5", "abc", "2147483648", " "}) {
    EXPECT_THROW_MSG(integerOfText(bad, kTable, "DIA"),
                     "'" + std::string(bad) + "' no es un valor entero válido" + kWhere);
  }
}

TEST(DbaseValues, NumbersRoundedToWholeNumbersWithinThirtyTwoBits) {
  struct Case {
    double number;
    int32_t value;
  };
  for (const Case& c : {Case{2.4, 2}, Case{2.6, 3}, Case{-2.6, -3}, Case{2147483647.0, 2147483647},
                        Case{-2147483648.0, -2147483647 - 1}}) {
    EXPECT_EQ(integerOfNumber(c.number, kTable, "DIA"), c.value) << c.number;
  }
  EXPECT_THROW_MSG(integerOfNumber(2147483648.0, kTable, "DIA"),
                   std::string("el valor 2147483648 no cabe en un entero de 32 bits") + kWhere);
  EXPECT_THROW_MSG(integerOfNumber(-1e20, kTable, "DIA"),
                   std::string("el valor -1E20 no cabe en un entero de 32 bits") + kWhere);
  // A number that is none (a damaged binary field) is refused, never cast.
  EXPECT_THROW_MSG(integerOfNumber(std::numeric_limits<double>::quiet_NaN(), kTable, "DIA"),
                   std::string("el valor nan no cabe en un entero de 32 bits") + kWhere);
}

TEST(DbaseValues, LogicalValuesOfTextByTheirFirstLetter) {
  struct Case {
    const char* text;
    bool value;
  };
  for (const Case& c :
       {Case{"T", true}, Case{"t", true}, Case{"Y", true}, Case{"yes", true}, Case{"F", false},
        Case{"f", false}, Case{"N", false}, Case{"no", false}, Case{"", false}}) {
    EXPECT_EQ(booleanOfText(c.text, kTable, "DIA"), c.value) << c.text;
  }
  for (const char* bad : {"S", "1", " T", "?"}) {
    EXPECT_THROW_MSG(booleanOfText(bad, kTable, "DIA"),
                     "'" + std::string(bad) + "' no es un valor lógico válido" + kWhere);
  }
  // A NUL is no letter, though C's string search finds one in every word; the
  // message shows it as "?", since it would end the message's text.
  EXPECT_THROW_MSG(booleanOfText(std::string_view("\0T", 2), kTable, "DIA"),
                   std::string("'?T' no es un valor lógico válido") + kWhere);
}

// One record of a table of ours: CURSO C 3, DIA a whole number, HORAS a float
// with decimals, ESTAREA logical.
const Layout kRow = layoutFor({{"CURSO", FieldType::String, 3},
                               {"DIA", FieldType::Integer, 0},
                               {"HORAS", FieldType::Float, 0},
                               {"ESTAREA", FieldType::Boolean, 0}},
                              kTable);

struct Record {
  std::vector<uint8_t> bytes = std::vector<uint8_t>(kRow.recordLength, ' ');
  std::optional<double> exact;  // what the last store kept beside the bytes

  const Field& field(const std::string& name) const {
    for (const Field& f : kRow.fields) {
      if (f.info.name == name)
        return f;
    }
    throw Error("no field " + name);
  }
  Cell cell(const std::string& name) const {
    return {field(name), bytes.data(), CodePage::Ansi1252, exact};
  }
  // The field's bytes as they stand, padding and all.
  std::string raw(const std::string& name) const {
    const Field& f = field(name);
    return std::string(bytes.begin() + f.offset, bytes.begin() + f.offset + f.info.width);
  }
  void storeText(const std::string& name, const std::string& text) {
    Stored s = dbase::storeText(field(name), bytes.data(), CodePage::Ansi1252, text, kTable);
    EXPECT_FALSE(s.overflow) << text;
    exact = s.exact;
  }
};

TEST(DbaseCells, TextWrittenIntoEachKindOfFieldReadsBackAsTheEngineShowsIt) {
  struct Case {
    const char* field;
    const char* text;
    const char* shown;             // textOfCell()
    std::optional<double> number;  // numberOfCell(); none: it throws
  };
  const Case cases[] = {
      {"CURSO", "1", "1", 1},
      {"CURSO", "ABCD", "ABC", std::nullopt},  // cut to the width
      {"CURSO", "", "", 0},
      {"DIA", " 7 ", "7", 7},
      {"DIA", "2.6", "3", 3},  // a whole-number field rounds
      {"DIA", "-12", "-12", -12},
      {"DIA", "   ", "", 0},  // blank: no value
      {"HORAS", "2.5", "2.5", 2.5},
      {"HORAS", "0.333333333333333333", "0.333333333333333", 0.333333333333333333},
      {"ESTAREA", "yes", "True", 1},
      {"ESTAREA", "F", "False", 0},
      {"ESTAREA", "", "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " <- '" + c.text + "'");
    Record r;
    r.storeText(c.field, c.text);
    EXPECT_EQ(textOfCell(r.cell(c.field)), c.shown);
    if (c.number) {
      EXPECT_EQ(numberOfCell(r.cell(c.field), kTable), *c.number);
    } else {
      EXPECT_THROW_MSG(numberOfCell(r.cell(c.field), kTable),
                       "'" + std::string(c.shown) + "' no es un valor de coma flotante válido" +
                           " (campo '" + c.field + "' de la tabla 'C:\\QTEMP\\SOLUC.DBF')");
    }
  }
}

TEST(DbaseCells, NumbersAndLogicalValuesWrittenReadBackInEveryKind) {
  Record r;
  r.exact = storeNumber(r.field("HORAS"), r.bytes.data(), CodePage::Ansi1252, 1.0 / 3).exact;
  // The float as set is kept beside the four decimals the bytes hold.
  EXPECT_EQ(r.raw("HORAS").substr(r.raw("HORAS").size() - 6), "0.3333");
  EXPECT_EQ(numberOfCell(r.cell("HORAS"), kTable), 1.0 / 3);
  EXPECT_EQ(textOfCell(r.cell("HORAS")), "0.333333333333333");
  r.exact.reset();
  EXPECT_EQ(textOfCell(r.cell("HORAS")), "0.3333");

  EXPECT_FALSE(storeNumber(r.field("CURSO"), r.bytes.data(), CodePage::Ansi1252, 2.5).overflow);
  EXPECT_EQ(r.raw("CURSO"), "2.5");
  storeBoolean(r.field("CURSO"), r.bytes.data(), CodePage::Ansi1252, true);
  EXPECT_EQ(r.raw("CURSO"), "T  ");
  EXPECT_TRUE(booleanOfCell(r.cell("CURSO"), kTable));

  storeNumber(r.field("ESTAREA"), r.bytes.data(), CodePage::Ansi1252, 2);
  EXPECT_EQ(r.raw("ESTAREA"), "T");
  storeBoolean(r.field("DIA"), r.bytes.data(), CodePage::Ansi1252, true);
  EXPECT_EQ(integerOfCell(r.cell("DIA"), kTable), 1);
  storeBoolean(r.field("DIA"), r.bytes.data(), CodePage::Ansi1252, false);
  EXPECT_FALSE(booleanOfCell(r.cell("DIA"), kTable));
  EXPECT_EQ(integerOfCell(r.cell("DIA"), kTable), 0);
}

// Numbers are formatted without printf; the bytes must stay printf's: "%.15g"
// (exponent rewritten as the engine writes it) for the text of a number, and
// "%.*f" right-aligned in the field for the digits written to disk.
TEST(DbaseCells, NumbersAreFormattedAsPrintfFormatsThem) {
  std::vector<double> values = {1,       -1,       0.5,      -0.5,    2.5,     1.0 / 3,
                                0.1,     1e-5,     1.5e-5,   123.456, 1e14,    999999999999999,
                                1e15,    -1e15,    1e15 + 2, 1e20,    1.25e21, 1e300,
                                -1e-300, 5e-324,   0.049999, 0.05,    0.95,    9.995,
                                2.675,   1e16 / 3, 0.0,      -0.0,    -7};
  std::mt19937 random(7);  // the same values on every run
  std::uniform_int_distribution<int> exponent(-12, 18);
  std::uniform_real_distribution<double> mantissa(-10, 10);
  for (int i = 0; i < 2000; ++i)
    values.push_back(mantissa(random) * std::pow(10.0, exponent(random)));
  for (int i = 0; i < 200; ++i)
    values.push_back(std::trunc(mantissa(random) * std::pow(10.0, exponent(random))));
  // Hours of minutes, and exact halves and quarters at the last decimal
  // (ties, rounded to the even digit).
  for (int minutes = 1; minutes < 600; ++minutes)
    values.push_back(minutes / 60.0);
  for (int n = 1; n < 40; ++n) {
    values.push_back(std::ldexp(2 * n + 1, -n));
    values.push_back(-std::ldexp(2 * n + 1, -n - 1));
  }

  for (double value : values) {
    char text[400];
    std::snprintf(text, sizeof text, "%.15g", value);
    std::string expected = text;
    if (const size_t e = expected.find('e'); e != std::string::npos) {
      std::string exponentText = expected.substr(e + 1);
      const bool negative = exponentText[0] == '-';
      exponentText.erase(0, exponentText.find_first_not_of("+-0"));
      expected = expected.substr(0, e) + "E" + (negative ? "-" : "") +
                 (exponentText.empty() ? "0" : exponentText);
    }
    if (value != 0) {  // zero of either sign reads "0" (below)
      EXPECT_EQ(formatNumber(value), expected) << text;
    }

    for (int decimals : {0, 1, 2, 4, 10, 19}) {
      Field field;
      field.info = {"HORAS", 'N', 20, decimals};
      field.encoding = Encoding::Digits;
      field.offset = 1;
      std::vector<uint8_t> record(21, '*');
      const int n = std::snprintf(text, sizeof text, "%.*f", decimals, value);
      const char* digits = text;
      // A value that rounds to zero is written without its sign.
      if (text[0] == '-' && std::strspn(text + 1, "0.") == static_cast<size_t>(n - 1))
        ++digits;
      const std::string shown = digits;
      const bool fits = shown.size() <= 20;
      ASSERT_EQ(writeNumber(field, record.data(), value), fits) << text;
      if (fits) {
        EXPECT_EQ(std::string(record.begin() + 1, record.end()),
                  std::string(20 - shown.size(), ' ') + shown);
      }
    }
  }
  EXPECT_EQ(formatNumber(0.0), "0");
  EXPECT_EQ(formatNumber(-0.0), "0");
}

// Digits on disk read as text as their number is formatted, whatever their
// form: plain whole numbers are shown as they stand, every other form through
// the number.
TEST(DbaseCells, DigitsReadAsTextAsTheirNumberIsFormatted) {
  Field field;
  field.info = {"DIA", 'N', 18, 0};
  field.encoding = Encoding::Digits;
  field.offset = 1;
  for (const char* digits :
       {"3", "  12", "-12", "0", "-0", "007", "-007", "+5", "2.50", "1e3", "123456789012345",
        "1234567890123456", "-999999999999999", "00", " 1 ", "1 2", "x"}) {
    std::vector<uint8_t> record(19, ' ');
    std::memcpy(record.data() + 1, digits, std::strlen(digits));
    double value = 0;
    const std::string trimmed =
        std::string(digits).substr(std::string(digits).find_first_not_of(' '));
    const std::string shown = trimmed.substr(0, trimmed.find_last_not_of(' ') + 1);
    const std::string expected = parseNumber(shown, value) ? formatNumber(value) : shown;
    EXPECT_EQ(cellText(field, record.data(), CodePage::Ansi1252), expected) << digits;
  }
}

TEST(DbaseCells, ANumberTooLargeForItsFieldIsMarkedAndLeavesTheBytes) {
  Record r;
  r.storeText("DIA", "42");
  const Stored s = storeNumber(r.field("DIA"), r.bytes.data(), CodePage::Ansi1252, 1e12);
  EXPECT_TRUE(s.overflow);
  EXPECT_EQ(s.exact, 1e12);  // for the message when the row is posted
  EXPECT_EQ(textOfCell(r.cell("DIA")), "42");
}

TEST(DbaseCells, WhatCannotBeWrittenOrReadIsRefusedWithTheWholeMessage) {
  const std::string store = "No se puede guardar en el campo ";
  Record r;
  EXPECT_THROW_MSG(
      r.storeText("DIA", "12x"),
      store + "'DIA' de la tabla '" + kTable + "': '12x' no es un valor de coma flotante válido");
  EXPECT_THROW_MSG(r.storeText("ESTAREA", " si"), store + "'ESTAREA' de la tabla '" + kTable +
                                                      "': 'si' no es un valor lógico válido");
  // Digits that are no number (a foreign writer's) and text that is none.
  const Field& dia = r.field("DIA");
  std::fill(r.bytes.begin() + dia.offset, r.bytes.begin() + dia.offset + dia.info.width, ' ');
  std::copy_n("abc", 3, r.bytes.begin() + dia.offset);
  EXPECT_THROW_MSG(numberOfCell(r.cell("DIA"), kTable),
                   "'abc' no es un valor numérico válido" + std::string(kWhere));
  r.storeText("CURSO", "1y");
  EXPECT_THROW_MSG(
      integerOfCell(r.cell("CURSO"), kTable),
      "'1y' no es un valor entero válido (campo 'CURSO' de la tabla '" + kTable + "')");
  EXPECT_THROW_MSG(
      booleanOfCell(r.cell("CURSO"), kTable),
      "'1y' no es un valor lógico válido (campo 'CURSO' de la tabla '" + kTable + "')");
}

}  // namespace
}  // namespace tts::dbase
