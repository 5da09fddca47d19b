// The file layer's fault seam for one test: armed on creation, disarmed when
// the scope ends (also when an assertion leaves it early).
#pragma once

#include <functional>

#include "system/fault.h"

namespace tts::testing {

class FaultScope {
 public:
  FaultScope(long step, fault::Mode mode) { fault::arm(step, mode); }
  ~FaultScope() { fault::disarm(); }
  FaultScope(const FaultScope&) = delete;
  FaultScope& operator=(const FaultScope&) = delete;
};

// How many file operations `run` takes: the seam counts them, failing none.
inline long fileStepsOf(const std::function<void()>& run) {
  FaultScope count(0, fault::Mode::Off);
  run();
  return fault::steps();
}

}  // namespace tts::testing
