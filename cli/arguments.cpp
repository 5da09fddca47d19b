/*
 * Parses a command's arguments against its CommandSyntax in one left-to-right pass, filling a
 * ParsedArguments with the single positional argument, the value of each value-taking option, and
 * the set of every option named. Each broken rule throws UsageError with the Spanish text the user
 * reads, and user-typed text is passed through files::pathForMessage before it goes into a
 * message. asksForHelp is a separate scan over the same arguments that stops at "--".
 */
#include "cli/arguments.h"

#include <algorithm>

#include "system/files.h"

namespace tts::cli {

namespace {

// Command-line text as the system's text (it is native, like a path).
std::string shown(const std::string& argument) {
  return files::pathForMessage(argument);
}

// Exact match on the full name, leading "--" included; returns null when the command has no such
// option.
const Option* find(const CommandSyntax& syntax, const std::string& name) {
  auto it = std::find_if(syntax.options.begin(), syntax.options.end(),
                         [&](const Option& o) { return o.name == name; });
  return it == syntax.options.end() ? nullptr : &*it;
}

// A lone "-" is not an option, so it becomes the positional argument; "-x" counts as an option and
// is later rejected as unknown, because only names starting with "--" are looked up.
bool looksLikeOption(const std::string& arg) {
  return arg.size() > 1 && arg.front() == '-';
}

}  // namespace

std::optional<std::string> ParsedArguments::value(const std::string& name) const {
  auto it = values_.find(name);
  if (it == values_.end())
    return std::nullopt;
  return it->second;
}

bool ParsedArguments::has(const std::string& name) const {
  return given_.count(name) != 0;
}

ParsedArguments parseArguments(const Args& args, const CommandSyntax& syntax) {
  ParsedArguments parsed;
  bool havePositional = false;
  bool optionsEnded = false;
  // Only one positional argument is allowed; a second one throws, naming the extra argument.
  auto takePositional = [&](const std::string& arg) {
    if (havePositional)
      throw UsageError("Sobra el argumento: " + shown(arg));
    parsed.positional_ = arg;
    havePositional = true;
  };

  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (optionsEnded || !looksLikeOption(arg)) {
      takePositional(arg);
      continue;
    }
    if (arg == "--") {
      optionsEnded = true;
      continue;
    }
    // For "--out=C:\x", equals is 5 and name is "--out"; without '=', equals is npos and substr
    // keeps the whole argument as the name.
    const size_t equals = arg.find('=');
    const std::string name = arg.substr(0, equals);
    const Option* option = name.rfind("--", 0) == 0 ? find(syntax, name) : nullptr;
    if (!option)
      throw UsageError("Opción desconocida: " + shown(name));
    // Checked by name, so "--out=a" followed later by "--out b" is rejected as given twice.
    if (parsed.given_.count(name))
      throw UsageError("La opción " + name + " aparece dos veces");
    parsed.given_.insert(name);
    if (!option->takesValue) {
      if (equals != std::string::npos)
        throw UsageError("La opción " + name + " no lleva valor");
      continue;
    }
    std::string value;
    if (equals != std::string::npos) {
      value = arg.substr(equals + 1);
    } else {
      // An option in the value's place means the value was left out.
      if (i + 1 == args.size() || args[i + 1].rfind("--", 0) == 0)
        throw UsageError("Falta el valor de " + name);
      // The pre-increment consumes the next argument, so the loop does not also take it as the
      // positional.
      value = args[++i];
    }
    // "--out=" gives an empty value and is rejected here, as is an empty next argument.
    if (value.empty())
      throw UsageError("El valor de " + name + " está vacío");
    parsed.values_[name] = value;
  }
  // Checked only after the loop, so the positional may come before, between or after the options.
  if (!havePositional && !syntax.positionalOptional)
    throw UsageError("Falta " + syntax.positional);
  return parsed;
}

// Stopping at "--" means a positional argument written as "--help" after it is not a request for
// help.
bool asksForHelp(const Args& args) {
  for (const std::string& arg : args) {
    if (arg == "--")
      return false;
    if (arg == "-h" || arg == "--help")
      return true;
  }
  return false;
}

}  // namespace tts::cli
