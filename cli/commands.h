// The commands of transtempax. Each takes its own arguments (after the command
// name), parsed by parseArguments (cli/arguments.h), writes the system's text
// on `out`, and returns an exit code from ExitCode. A usage mistake throws
// UsageError; any other failure throws tts::Error. main() catches both at the
// boundary and writes the text out (cli/console.h).
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "system/error.h"

namespace tts::cli {

// Exit codes of the tool, in one place.
enum ExitCode : int { kExitOk = 0, kExitError = 1, kExitUsage = 2 };

// A command line the tool cannot run (message in Spanish, system text).
class UsageError : public Error {
 public:
  using Error::Error;
};

using Args = std::vector<std::string>;

int runTabla(const Args& args, std::ostream& out);  // transtempax tabla FILE.DBF
// transtempax exportar DOC.xml [...] and importar DOC.xml [...]: both write
// the run's report beside the document and print the summary, or with
// --json one JSON object (cli/report_print.h).
int runExportar(const Args& args, std::ostream& out);
int runImportar(const Args& args, std::ostream& out);
// transtempax copias [--qtemp CARPETA]: the copies of replaced tables, newest
// first; transtempax restaurar [NÚMERO] [--qtemp CARPETA]: puts one back.
int runCopias(const Args& args, std::ostream& out);
int runRestaurar(const Args& args, std::ostream& out);

// The start time of the first class when --hora-inicio is left out: what the
// dialog's edit starts with.
inline constexpr const char* kDefaultStartTime = "08:00";

// The working folder: --qtemp when given, else C:\QTEMP on Windows and
// $WINEPREFIX (or ~/.wine) /drive_c/QTEMP elsewhere.
std::string workingFolder(const std::string& qtempOption);

// The window's "No existe archivo", with the path the tool looked for after it:
// "No existe archivo: '<path>'".
std::string noDocument(const std::string& path);

}  // namespace tts::cli
