#include "system/fault.h"

#include <cstdlib>
#include <string>
#include <utility>

#include "system/error.h"
#include "system/messages.h"

namespace tts::fault {

namespace {

// One thread runs the file layer; tests arm it on that thread.
long armed = 0;
long second = 0;
long count = 0;
Mode mode = Mode::Off;
std::function<void()> hook;

bool failsNow() {
  return mode == Mode::Fail && (count == armed || (second > 0 && count == second));
}

}  // namespace

void arm(long n, Mode how) {
  armed = n;
  second = 0;
  count = 0;
  mode = how;
}

void armCall(long n, std::function<void()> call) {
  arm(n, Mode::Call);
  hook = std::move(call);
}

void armSecond(long n) {
  second = n;
}

void disarm() {
  arm(0, Mode::Off);
}

long steps() {
  return count;
}

void before(const char* what) {
  ++count;
  if (failsNow())
    throw Error(messages::injectedFault(what));
}

bool failsQuietly() {
  ++count;
  return failsNow();
}

void after() {
  if (mode == Mode::Exit && count == armed)
    std::_Exit(kExitCode);
  if (mode == Mode::Call && count == armed && hook)
    hook();
}

}  // namespace tts::fault
