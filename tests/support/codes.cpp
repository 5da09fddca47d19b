#include "tests/support/codes.h"

#include <string_view>

namespace tts::testing {
namespace {

// Capitals and their small letters in Windows-1252: A a, E e, N n, S s, Ñ ñ,
// Á á, É é, Í í, Ü ü, Ç ç, Š š, Œ œ, Ÿ ÿ.
constexpr std::string_view kCapitals = "AENS\xD1\xC1\xC9\xCD\xDC\xC7\x8A\x8C\x9F";
constexpr std::string_view kSmall = "aens\xF1\xE1\xE9\xED\xFC\xE7\x9A\x9C\xFF";
// Neither capital nor small: digits, hyphen, apostrophe, full stop, blank
// (inside a code only, values come trimmed), sharp s, soft hyphen, ordinals,
// multiplication sign.
constexpr std::string_view kOthers = "019-'. \xDF\xAD\xAA\xBA\xD7";

uint32_t below(std::mt19937& random, size_t n) {
  return static_cast<uint32_t>(random() % n);
}

}  // namespace

std::string randomCode(std::mt19937& random, size_t maxLength) {
  const size_t length = below(random, maxLength + 1);
  std::string code;
  for (size_t i = 0; i < length; ++i) {
    const size_t letters = kCapitals.size();
    const size_t pick = below(random, 2 * letters + kOthers.size());
    if (pick < letters)
      code += kCapitals[pick];
    else if (pick < 2 * letters)
      code += kSmall[pick - letters];
    else
      code += kOthers[pick - 2 * letters];
  }
  // Values come trimmed: no blank at either end.
  while (!code.empty() && code.back() == ' ')
    code.pop_back();
  while (!code.empty() && code.front() == ' ')
    code.erase(code.begin());
  return code;
}

std::string recased(const std::string& code, std::mt19937& random) {
  std::string out = code;
  for (char& c : out) {
    if (below(random, 2) == 0)
      continue;
    if (size_t at = kCapitals.find(c); at != std::string_view::npos)
      c = kSmall[at];
    else if (size_t small = kSmall.find(c); small != std::string_view::npos)
      c = kCapitals[small];
  }
  return out;
}

}  // namespace tts::testing
