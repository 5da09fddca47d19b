/*
 * Reads and writes the single filter form FIELD= 'value'; parseFilter walks one index through the
 * text and rejects anything else, and filterExpression writes the form parseFilter accepts, so a
 * name and value survive the round trip.
 */
#include "dbase/filter.h"

namespace tts::dbase {

namespace {

bool isBlank(char c) {
  return c == ' ' || c == '\t';
}

bool isNameChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

}  // namespace

// The name is one or more ASCII letters, digits or underscores; an empty name, a missing "=" or a
// missing opening quote gives nothing.
std::optional<FilterExpression> parseFilter(std::string_view expression) {
  size_t i = 0;
  const size_t n = expression.size();
  auto skipBlanks = [&] {
    while (i < n && isBlank(expression[i]))
      ++i;
  };
  FilterExpression result;
  skipBlanks();
  while (i < n && isNameChar(expression[i]))
    result.field += expression[i++];
  if (result.field.empty())
    return std::nullopt;
  skipBlanks();
  if (i >= n || expression[i] != '=')
    return std::nullopt;
  ++i;
  skipBlanks();
  if (i >= n || expression[i] != '\'')
    return std::nullopt;
  ++i;
  for (;;) {
    if (i >= n)
      return std::nullopt;  // no closing quote
    char c = expression[i++];
    if (c != '\'') {
      result.value += c;
      continue;
    }
    // Two quotes in a row stand for one quote in the value, and a lone quote ends it: 'it''s'
    // reads as it's.
    if (i < n && expression[i] == '\'') {
      result.value += '\'';
      ++i;
      continue;
    }
    break;
  }
  skipBlanks();
  // Anything other than blanks after the closing quote rejects the whole expression.
  if (i != n)
    return std::nullopt;
  return result;
}

std::string filterExpression(std::string_view field, std::string_view value) {
  std::string expression = std::string(field) + "= '";
  for (char c : value) {
    if (c == '\'')
      expression += '\'';
    expression += c;
  }
  return expression + "'";
}

}  // namespace tts::dbase
