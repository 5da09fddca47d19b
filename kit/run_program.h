// Running another program and capturing what it says, for the tests and the
// benchmark away from Windows: the command-line tool, the outside readers,
// a shell for a command line ({"/bin/sh", "-c", line}).
#pragma once

#include <string>
#include <vector>

namespace tts::kit {

struct ProgramRun {
  std::string out;    // everything it wrote to its standard output
  std::string err;    // and to its standard error
  int exitCode = -1;  // its exit code, or 128 plus the signal that ended it
};

// Runs args[0] (found on PATH when it has no "/") with the other items as its
// arguments, its standard input empty, and waits for it. A program that cannot
// be started gives exit code 127 and the reason in `err`.
ProgramRun runProgram(const std::vector<std::string>& args);

// runProgram({"/bin/sh", "-c", commandLine}).
ProgramRun runShell(const std::string& commandLine);

// `text` as one word of a shell's command line: in single quotes, a quote
// inside it written '\''.
std::string shellQuoted(const std::string& text);

}  // namespace tts::kit
