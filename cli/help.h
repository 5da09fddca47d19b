// The help of transtempax: the general help (the commands, one line each) and
// each command's own (synopsis, description, options with their defaults as
// they are on this system, examples), all from the command table
// (cli/command_list.h). Texts are the system's ANSI text. Nothing here throws
// but the allocator, except runAyuda (UsageError for an unknown command).
#pragma once

#include <ostream>
#include <string>

#include "cli/commands.h"

namespace tts::cli {

struct Command;

// The general help: usage, the commands one line each, the general options,
// the exit codes and where to read more.
std::string generalHelp();

// One command's help.
std::string commandHelp(const Command& command);

// The line that follows a usage mistake: how to get the help of `command`,
// or the general help when `command` is empty.
std::string helpHint(const std::string& command);

// transtempax ayuda [ORDEN]: the help of ORDEN, or the general help.
int runAyuda(const Args& args, std::ostream& out);

// Where to read more: the manual page, or on Windows the help file.
std::string moreInformation();

}  // namespace tts::cli
