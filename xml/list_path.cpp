/*
 * Turns selection paths into lists of PathStep. stepsOf splits a path at each slash that is
 * outside quotes and hands every piece to stepOf. stepOf checks the name with isName and reads an
 * optional bracketed test. Any fault throws through notValid with the whole path, not the piece.
 * stepsOfAll parses several paths and requires them all to have as many steps as the first.
 */
#include "xml/list_path.h"

#include <cstring>
#include <string_view>

#include "system/error.h"
#include "system/text.h"
#include "xml/messages.h"

namespace tts::xml {

namespace {

[[noreturn]] void notValid(const std::string& path) {
  throw Error(badSelectionMessage(path));
}

// A name without a prefix: no markup, blank or punctuation but '-', '_' and
// '.', and neither a digit, '-' nor '.' first. Bytes past ASCII are taken as
// the letters of other alphabets.
bool isName(std::string_view name) {
  // An empty name fails here, so "//" or a trailing slash fails as well.
  if (name.empty() || std::strchr("-.0123456789", name.front()))
    return false;
  for (char c : name) {
    const auto u = static_cast<unsigned char>(c);
    // OR-ing 0x20 folds ASCII capitals onto lowercase: 'Q' (0x51) becomes 0x71, 'q'.
    const bool alphanumeric = (u >= '0' && u <= '9') || ((u | 0x20) >= 'a' && (u | 0x20) <= 'z');
    if (u < 0x80 && !alphanumeric && c != '-' && c != '_' && c != '.')
      return false;
  }
  return true;
}

// One step: `name` or `name[@attribute="value"]` (or 'value').
PathStep stepOf(std::string_view text, const std::string& path) {
  PathStep step;
  const size_t open = text.find('[');
  step.name = std::string(text.substr(0, open));
  if (!isName(step.name))
    notValid(path);
  if (open == std::string_view::npos)
    return step;
  std::string_view test = text.substr(open);
  const size_t equals = test.find('=');
  if (test.size() < 6 || test.substr(0, 2) != "[@" || test.back() != ']' ||
      equals == std::string_view::npos) {
    notValid(path);
  }
  const std::string_view attribute = test.substr(2, equals - 2);
  // For [@seq="MATERIAS"] (17 bytes) equals is 5: the attribute is test.substr(2, 3), "seq", and
  // quoted is test.substr(6, 10), the value with its quotes but without the closing bracket.
  const std::string_view quoted = test.substr(equals + 1, test.size() - equals - 2);
  if (!isName(attribute) || quoted.size() < 2 ||
      (quoted.front() != '"' && quoted.front() != '\'') || quoted.back() != quoted.front()) {
    notValid(path);
  }
  const std::string_view value = quoted.substr(1, quoted.size() - 2);
  // There is no escaping, so the value cannot hold its own quote, though it can hold the other
  // kind.
  if (value.find(quoted.front()) != std::string_view::npos)
    notValid(path);
  step.attribute = std::string(attribute);
  step.value = std::string(value);
  return step;
}

}  // namespace

std::vector<PathStep> stepsOf(const std::string& path) {
  // A path must begin with '/' and have something after it; "/" alone fails.
  if (path.size() < 2 || path.front() != '/')
    notValid(path);
  std::vector<PathStep> steps;
  size_t begin = 1;
  // The test uses <=, so a trailing slash yields an empty last step, which stepOf refuses.
  while (begin <= path.size()) {
    size_t end = begin;
    // A slash inside a quoted value is part of the value.
    char quote = 0;
    // An unclosed quote runs to the end of the path, taking every later slash with it.
    for (; end < path.size() && (quote || path[end] != '/'); ++end) {
      if (quote && path[end] == quote)
        quote = 0;
      else if (!quote && (path[end] == '"' || path[end] == '\''))
        quote = path[end];
    }
    steps.push_back(stepOf(std::string_view(path).substr(begin, end - begin), path));
    begin = end + 1;
  }
  return steps;
}

std::vector<std::vector<PathStep>> stepsOfAll(const std::vector<std::string>& paths) {
  std::vector<std::vector<PathStep>> all;
  for (const std::string& path : paths) {
    all.push_back(stepsOf(path));
    // Every path is compared with the first; the first one always matches itself.
    if (all.back().size() != all.front().size()) {
      throw Error(unevenSelectionsMessage(paths.front(), path));
    }
  }
  return all;
}

}  // namespace tts::xml
