/*
 * Converts between a field's stored bytes or text and the number, whole number, logical value or
 * text a caller asks for, and writes such values back into a record. Reads start from a Cell: a
 * kept exact float wins, and otherwise the field's encoding picks the text, numeric or logical
 * reader, with whole and logical reads of non-text fields going through numberOfCell. Writes of
 * text and logical values end in storeNumber for number fields, and parse failures throw
 * tts::Error naming the table and the field.
 */
#include "dbase/values.h"

#include <cmath>
#include <optional>
#include <string_view>

#include "dbase/cells.h"
#include "dbase/messages.h"
#include "system/error.h"
#include "system/text.h"

namespace tts::dbase {

namespace {

// The logical value the engine reads in a first letter: T t Y y true, F f N
// n false; nothing for any other.
std::optional<bool> logicalOfLetter(char letter) {
  // Only the first letter is looked at, so "Yes" and "yes" read true, while a digit or any other
  // letter matches neither set.
  if (std::string_view("TtYy").find(letter) != std::string_view::npos)
    return true;
  if (std::string_view("FfNn").find(letter) != std::string_view::npos)
    return false;
  return std::nullopt;
}

}  // namespace

std::string floatConversionMessage(std::string_view text) {
  return messages::notFloat(text);
}

double numberOfText(std::string_view text, const std::string& table, std::string_view field) {
  // Blanks are trimmed first, so a text of only blanks reads as 0 like empty text, and the error
  // shows the trimmed text.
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
  // Unlike numberOfText, nothing is trimmed here: only truly empty text is 0, and blanks are left
  // to tryToInteger.
  if (text.empty())
    return 0;
  int32_t value = 0;
  if (!tryToInteger(text, value))
    throw Error(messages::badValue(table, field, conversionErrorMessage(text)));
  return value;
}

int32_t integerOfNumber(double value, const std::string& table, std::string_view field) {
  // Rounding comes before the range test and uses the current rounding mode, by default half to
  // even: 2147483647.4 passes as 2147483647, 2147483647.6 becomes 2147483648 and throws, and 2.5
  // gives 2.
  const double whole = std::nearbyint(value);
  // The in-range test is negated so that a NaN, which fails every comparison, also throws rather
  // than reaching the cast.
  if (!(whole >= -2147483648.0 && whole <= 2147483647.0)) {
    throw Error(messages::badValue(table, field, messages::notInt32(formatNumber(whole))));
  }
  return static_cast<int32_t>(whole);
}

bool booleanOfText(std::string_view text, const std::string& table, std::string_view field) {
  if (text.empty())
    return false;
  if (const std::optional<bool> value = logicalOfLetter(text[0]))
    return *value;
  throw Error(messages::notLogical(table, field, text));
}

std::string textOfCell(const Cell& cell) {
  // A kept exact float takes precedence over the bytes, so a value set this session reads back as
  // set even where the field's digits lost some of it.
  if (cell.exact)
    return formatNumber(*cell.exact);
  return cellText(cell.field, cell.record, cell.page);
}

double numberOfCell(const Cell& cell, const std::string& table) {
  if (cell.exact)
    return *cell.exact;
  const Field& f = cell.field;
  if (f.encoding == Encoding::Text)
    return numberOfText(cellText(f, cell.record, cell.page), table, f.info.name);
  const CellNumber n = cellNumber(f, cell.record);
  if (n.kind == CellNumber::Invalid) {
    throw Error(messages::badValue(table, f.info.name,
                                   messages::notNumeric(cellText(f, cell.record, cell.page))));
  }
  // Any other kind, which the header calls a blank number, reads as 0.
  return n.kind == CellNumber::Value ? n.value : 0;
}

int32_t integerOfCell(const Cell& cell, const std::string& table) {
  const Field& f = cell.field;
  if (f.encoding == Encoding::Text)
    return integerOfText(cellText(f, cell.record, cell.page), table, f.info.name);
  // Non-text fields go through numberOfCell, so a kept exact float is rounded too and a blank
  // number gives 0.
  return integerOfNumber(numberOfCell(cell, table), table, f.info.name);
}

bool booleanOfCell(const Cell& cell, const std::string& table) {
  const Field& f = cell.field;
  if (f.encoding == Encoding::Logical)
    return cellLogical(f, cell.record) == 1;
  if (f.encoding == Encoding::Text)
    return booleanOfText(textOfCell(cell), table, f.info.name);
  return numberOfCell(cell, table) != 0;
}

Stored storeNumber(const Field& field, uint8_t* record, CodePage page, double value) {
  if (field.encoding == Encoding::Text) {
    writeText(field, record, formatNumber(value), page);
    return {};
  }
  if (field.encoding == Encoding::Logical) {
    writeLogical(field, record, value != 0);
    return {};
  }
  if (field.encoding == Encoding::Digits && field.info.decimals == 0)
    value = std::nearbyint(value);
  return {value, !writeNumber(field, record, value)};
}

Stored storeText(const Field& field, uint8_t* record, CodePage page, std::string_view text,
                 const std::string& table) {
  if (field.encoding == Encoding::Text) {
    writeText(field, record, text, page);
    return {};
  }
  const std::string v = trim(text);
  // Blank text after trimming clears a logical or number field instead of failing a parse.
  if (v.empty()) {
    writeBlank(field, record);
    return {};
  }
  if (field.encoding == Encoding::Logical) {
    if (const std::optional<bool> value = logicalOfLetter(v[0]))
      return storeBoolean(field, record, page, *value);
    throw Error(messages::cannotStore(table, field.info.name, messages::notLogicalWhat(v)));
  }
  double number = 0;
  if (!parseNumber(v, number))
    throw Error(messages::cannotStore(table, field.info.name, floatConversionMessage(v)));
  // Parsed text follows the number path, so a digits field gets the same rounding and overflow
  // flag as storeNumber.
  return storeNumber(field, record, page, number);
}

Stored storeBoolean(const Field& field, uint8_t* record, CodePage page, bool value) {
  if (field.encoding == Encoding::Text) {
    writeText(field, record, value ? "T" : "F", page);
    return {};
  }
  if (field.encoding == Encoding::Logical) {
    writeLogical(field, record, value);
    return {};
  }
  // Number fields get 1 or 0, and storeNumber's exact value and overflow flag are returned as they
  // are.
  return storeNumber(field, record, page, value ? 1 : 0);
}

}  // namespace tts::dbase
