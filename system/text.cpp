/*
 * Implements the shared text helpers: trimming and blank tests built on isTrimmable, quoting,
 * ASCII lower-casing, and one text-to-integer parser that tryToInteger runs and toInteger wraps,
 * throwing its message on failure.
 */
#include "system/text.h"

#include <cstdint>

#include "system/error.h"
#include "system/messages.h"

namespace tts {

namespace {

// Gives -1 for any character that is not a hex digit, which the hex loop treats as failure.
int hexDigit(char c) {
  if (c >= '0' && c <= '9')
    return c - '0';
  if (c >= 'a' && c <= 'f')
    return c - 'a' + 10;
  if (c >= 'A' && c <= 'F')
    return c - 'A' + 10;
  return -1;
}

}  // namespace

std::string trim(std::string_view text) {
  return std::string(trimmedView(text));
}

bool isBlank(std::string_view text) {
  for (char c : text) {
    if (!isTrimmable(c))
      return false;
  }
  return true;
}

std::string quoted(std::string_view text, char mark) {
  std::string out;
  out.reserve(text.size() + 2);
  out += mark;
  out += text;
  out += mark;
  return out;
}

std::string conversionErrorMessage(std::string_view text) {
  return messages::notAnInteger(text);
}

bool tryToInteger(std::string_view text, int32_t& result) {
  size_t i = 0;
  // Only spaces are skipped here, so a leading tab makes the text fail, though trimming would
  // remove it.
  while (i < text.size() && text[i] == ' ')
    ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  std::string_view rest = text.substr(i);
  auto fail = [] { return false; };

  size_t digitsFrom = 0;
  bool hex = false;
  // The sign comes before the hex mark, so "-$FF" gives -255 and "$-FF" fails.
  if (!rest.empty() && (rest[0] == '$' || rest[0] == 'x' || rest[0] == 'X')) {
    hex = true;
    digitsFrom = 1;
  } else if (rest.size() >= 2 && rest[0] == '0' && (rest[1] == 'x' || rest[1] == 'X')) {
    hex = true;
    digitsFrom = 2;
  }
  std::string_view digits = rest.substr(digitsFrom);
  if (digits.empty())
    return fail();

  if (hex) {
    // At most eight significant digits: the bits of a 32-bit number, read as
    // signed. Leading zeros do not count.
    size_t significant = digits.find_first_not_of('0');
    // For example, "$000000001" passes with nine digits but only one significant, while
    // "$123456789" fails.
    if (significant != std::string_view::npos && digits.size() - significant > 8)
      return fail();
    uint32_t value = 0;
    for (char c : digits) {
      int d = hexDigit(c);
      if (d < 0)
        return fail();
      value = value * 16u + static_cast<uint32_t>(d);
    }
    // Unsigned negation wraps, so "$FFFFFFFF" gives -1 and "-$1" gives -1 too.
    result = static_cast<int32_t>(negative ? 0u - value : value);
    return true;
  }

  int64_t value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9')
      return fail();
    value = value * 10 + (c - '0');
    // The bound 2147483648 lets "-2147483648" through and stops the 64-bit sum from overflowing on
    // long digit runs; the check after negation then rejects "+2147483648".
    if (value > 2147483648LL)
      return fail();
  }
  if (negative)
    value = -value;
  if (value > INT32_MAX || value < INT32_MIN)
    return fail();
  result = static_cast<int32_t>(value);
  return true;
}

int32_t toInteger(std::string_view text) {
  int32_t value = 0;
  if (!tryToInteger(text, value))
    throw Error(conversionErrorMessage(text));
  return value;
}

std::string lowerAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z')
      c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

}  // namespace tts
