// The file layer's fault seam for one test: armed on creation, disarmed when
// the scope ends (also when an assertion leaves it early).
#pragma once

#include "platform/fault.h"

namespace tts::testing {

class FaultScope {
 public:
  FaultScope(long step, fault::Mode mode) { fault::arm(step, mode); }
  ~FaultScope() { fault::disarm(); }
  FaultScope(const FaultScope&) = delete;
  FaultScope& operator=(const FaultScope&) = delete;
};

}  // namespace tts::testing
