// The one command-line parser of transtempax, shared by every command.
//
// A command names the options it accepts and what its one positional argument
// is. Options are written "--name value" or "--name=value"; an option without
// a value (a flag such as --json) is written "--name" alone. After "--" every
// argument is positional. parseArguments throws UsageError, with the Spanish
// text the user reads, for an unknown option, a value left out or given to a
// flag, an empty value, an option given twice, a missing or extra argument.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "cli/commands.h"

namespace tts::cli {

// One option of a command: its name with the leading "--", whether it takes
// a value, and what the command's help says of it.
struct Option {
  std::string name;
  bool takesValue = true;
  std::string valueName{};  // the value's name in the help ("CARPETA")
  std::string help{};       // one line of the help
  // The value used when the option is left out, as on this system; null when
  // there is none to tell.
  std::string (*byDefault)() = nullptr;
};

// What a command accepts: its options and what its positional argument is,
// as the message "Falta ..." names it (for instance "el documento de Scolvia").
struct CommandSyntax {
  std::vector<Option> options;
  std::string positional;
  // Whether the positional argument may be left out (it is then empty).
  bool positionalOptional = false;
};

// A parsed command line.
class ParsedArguments {
 public:
  // The positional argument.
  const std::string& positional() const { return positional_; }
  // The value of an option that takes one, when it was given.
  std::optional<std::string> value(const std::string& name) const;
  // Whether a flag (or an option with a value) was given.
  bool has(const std::string& name) const;

 private:
  friend ParsedArguments parseArguments(const Args&, const CommandSyntax&);
  std::string positional_;
  std::map<std::string, std::string> values_;
  std::set<std::string> given_;
};

// Parses a command's arguments (after the command's name); throws UsageError.
ParsedArguments parseArguments(const Args& args, const CommandSyntax& syntax);

// Whether the user asked for the usage text: -h or --help before any "--".
bool asksForHelp(const Args& args);

}  // namespace tts::cli
