// transtempax: the command-line tool over the core.
//
// What it says follows the GNU conventions administrators script against:
// every error line begins with "transtempax: "; a usage mistake is its one
// line and a line on how to get help, exit 2; an output that cannot be
// written (a full disk) is an error, exit 1, for the help and the version
// too. With --json the answer, an error included, is one JSON object on the
// standard output and nothing on the standard error.
#include <cerrno>
#include <sstream>
#include <string>

#include "cli/arguments.h"
#include "cli/command_list.h"
#include "cli/commands.h"
#include "cli/console.h"
#include "cli/help.h"
#include "cli/json_out.h"
#include "cli/report_print.h"
#include "system/files.h"
#include "workfolder/copies.h"

namespace {

using namespace tts::cli;

const char* const kProgram = "transtempax";

// Whether a run asked for JSON: its answer, an error included, is then one
// JSON object on the output.
bool asksForJson(const Args& args) {
  for (const std::string& arg : args) {
    if (arg == "--")
      return false;
    if (arg == "--json")
      return true;
  }
  return false;
}

// Each line of a message, after the program's name.
std::string errorLines(const std::string& message) {
  std::string text;
  std::istringstream lines(message);
  for (std::string line; std::getline(lines, line);)
    text += std::string(kProgram) + ": " + line + "\n";
  return text.empty() ? std::string(kProgram) + ":\n" : text;
}

// Writes the output and ends with `code`; an output that cannot be written
// turns a success into an error, as the GNU tools do.
int finish(const std::string& outText, int code) {
  if (writeText(Stream::Out, outText))
    return code;
  const bool full = errno == ENOSPC;
  writeText(Stream::Err, errorLines(std::string("No se ha podido escribir la salida estándar") +
                                    (full ? ": no queda espacio en el disco" : "")));
  return code == kExitOk ? kExitError : code;
}

}  // namespace

int main(int argc, char** argv) {
  tts::copies::setProgramName(kProgram);
  Args args(argv + 1, argv + argc);
  const bool asJson = asksForJson(args);
  std::ostringstream out;
  std::string known;  // the command, once it is one we know
  int code = kExitError;
  try {
    if (args.empty())
      throw UsageError("Falta la orden");
    const std::string name = args.front();
    args.erase(args.begin());
    if (name == "--version") {
      out << kProgram << " (TransTempaxScolvia) " << TTS_VERSION << "\n";
      code = kExitOk;
    } else if (name == "--help" || name == "-h") {
      out << generalHelp();
      code = kExitOk;
    } else {
      const Command* command = findCommand(name);
      if (!command)
        throw UsageError("Orden desconocida: " + tts::files::pathForMessage(name));
      known = name;
      if (asksForHelp(args)) {
        out << commandHelp(*command);
        code = kExitOk;
      } else {
        code = command->run(args, out);
      }
    }
  } catch (const UsageError& e) {
    if (asJson)
      return finish(json::error(e.what()), kExitUsage);
    const int result = finish(out.str(), kExitUsage);
    writeText(Stream::Err, errorLines(e.what()) + helpHint(known) + "\n");
    return result;
  } catch (const std::exception& e) {
    // tts::Error with the user's sentence, or the library's own (memory).
    if (asJson)
      return finish(json::error(e.what()), kExitError);
    const int result = finish(out.str(), kExitError);
    writeText(Stream::Err, errorLines(e.what()));
    return result;
  }
  return finish(out.str(), code);
}
