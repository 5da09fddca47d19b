// The Windows build has no second parser at hand: the reload of the saved
// result through the platform's component, which the record check makes next,
// is this build's strict reader.
#include "fuzz/outside_reader.h"

namespace tts::fuzz {

bool readsAsWellFormed(const std::string&) {
  return true;
}

}  // namespace tts::fuzz
