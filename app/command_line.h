// The program's own command line, split by splitParameters (parameters.h).
#pragma once

#include <string>
#include <vector>

#include "app/parameters.h"

namespace tts::app {

// This process's parameters (GetCommandLineA split by splitParameters).
std::vector<std::string> commandLineParameters();

}  // namespace tts::app
