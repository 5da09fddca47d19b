#include "app/command_line.h"

#include <windows.h>

namespace tts::app {

// If `GetCommandLineA` returns null, an empty line is split.
std::vector<std::string> commandLineParameters() {
  const char* line = GetCommandLineA();
  return splitParameters(line ? std::string_view(line) : std::string_view());
}

}  // namespace tts::app
