#include "system/fault.h"

#include <cstdlib>
#include <string>

#include "system/error.h"
#include "system/messages.h"

namespace tts::fault {

namespace {

// One thread runs the file layer; tests arm it on that thread.
long armed = 0;
long count = 0;
Mode mode = Mode::Off;

}  // namespace

void arm(long n, Mode how) {
  armed = n;
  count = 0;
  mode = how;
}

void disarm() {
  arm(0, Mode::Off);
}

long steps() {
  return count;
}

void before(const char* what) {
  ++count;
  if (mode == Mode::Fail && count == armed)
    throw Error(messages::injectedFault(what));
}

bool failsQuietly() {
  ++count;
  return mode == Mode::Fail && count == armed;
}

void after() {
  if (mode == Mode::Exit && count == armed)
    std::_Exit(kExitCode);
}

}  // namespace tts::fault
