/*
 * Converts field text into numbers, whole numbers and logical values. Empty input gives a default,
 * and text that does not convert throws tts::Error built by messages::badValue with the table and
 * field.
 */
#include "platform/dbase/values.h"

#include <cmath>

#include "platform/dbase/cells.h"
#include "platform/dbase/messages.h"
#include "platform/error.h"
#include "platform/text.h"

namespace tts::dbase {

std::string floatConversionMessage(std::string_view text) {
  return "'" + std::string(text) + "' no es un valor de coma flotante válido";
}

double numberOfText(std::string_view text, const std::string& table, std::string_view field) {
  // Only this conversion trims, so "  " is 0 here, while integerOfText passes it on to
  // tryToInteger.
  const std::string t = trim(text);
  if (t.empty())
    return 0;
  double value = 0;
  if (!parseNumber(t, value)) {
    throw Error(messages::badValue(table, field, floatConversionMessage(t)));
  }
  return value;
}

int32_t integerOfText(std::string_view text, const std::string& table, std::string_view field) {
  if (text.empty())
    return 0;
  int32_t value = 0;
  if (!tryToInteger(text, value))
    throw Error(messages::badValue(table, field, conversionErrorMessage(text)));
  return value;
}

int32_t integerOfNumber(double value, const std::string& table, std::string_view field) {
  // nearbyint uses the current rounding mode; under the default, 2.5 becomes 2 and 3.5 becomes 4.
  const double whole = std::nearbyint(value);
  // Written as a negated range test so that NaN, which fails every comparison, also throws.
  if (!(whole >= -2147483648.0 && whole <= 2147483647.0)) {
    throw Error(messages::badValue(
        table, field, "el valor " + formatNumber(whole) + " no cabe en un entero de 32 bits"));
  }
  return static_cast<int32_t>(whole);
}

bool booleanOfText(std::string_view text, const std::string& table, std::string_view field) {
  if (text.empty())
    return false;
  // Only the first character counts: "yes" and "True" are true, and "x" throws.
  switch (text[0]) {
    case 'T':
    case 't':
    case 'Y':
    case 'y':
      return true;
    case 'F':
    case 'f':
    case 'N':
    case 'n':
      return false;
    default:
      throw Error(messages::badValue(table, field,
                                     "'" + std::string(text) + "' no es un valor lógico válido"));
  }
}

}  // namespace tts::dbase
