// The commands of transtempax in one table: what each is called, what it
// runs, what it accepts (the parser reads its syntax from here) and what its
// help says. The help is printed from the same table the parser reads, so an
// option cannot be accepted without being told, nor told without being
// accepted. Nothing here throws but the allocator.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "cli/arguments.h"
#include "cli/commands.h"

namespace tts::cli {

struct Command {
  std::string name;                        // "exportar"
  int (*run)(const Args&, std::ostream&);  // the command itself
  std::string operands;                    // as the synopsis writes them: "DOCUMENTO.xml"
  std::string summary;                     // its line in the general help
  std::string description;                 // its help's paragraph, already wrapped
  CommandSyntax syntax;                    // what the parser accepts
  std::vector<std::string> examples;       // command lines, each one line
};

// Every command, in the order the help lists them.
const std::vector<Command>& allCommands();

// The command called `name`; null when there is none.
const Command* findCommand(const std::string& name);

// The syntax of the command called `name` (one of allCommands()).
const CommandSyntax& syntaxOf(const std::string& name);

}  // namespace tts::cli
