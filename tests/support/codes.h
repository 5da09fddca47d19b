// Random subject codes for the tests of the case-free comparison: short codes
// from a small alphabet, so that many of them meet again in another letter
// case, with accented letters, digits, and the marks and letters that a
// locale's comparison treats apart (hyphen, apostrophe, sharp s, soft hyphen).
#pragma once

#include <cstdint>
#include <random>
#include <string>

namespace tts::testing {

// A code of 0 to `maxLength` characters, in the system's ANSI text.
std::string randomCode(std::mt19937& random, size_t maxLength = 4);

// The code with some of its letters in the other case (accented ones too).
std::string recased(const std::string& code, std::mt19937& random);

}  // namespace tts::testing
