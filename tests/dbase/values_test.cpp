// A field's text read as a number, a whole number or a logical value, without
// a table file: the conversions and their whole messages.
#include <cmath>
#include <limits>

#include "platform/dbase/values.h"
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
  EXPECT_THROW_HAS(integerOfNumber(std::numeric_limits<double>::quiet_NaN(), kTable, "DIA"),
                   "no cabe en un entero de 32 bits");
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
}

}  // namespace
}  // namespace tts::dbase
