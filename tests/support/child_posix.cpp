/*
 * Runs test code in forked children on POSIX and reaps them. runInChild turns the body's outcome
 * into an exit code through _Exit, which skips the child's destructors. Holder's child reports
 * take's success with one byte on one pipe, then blocks reading a second pipe until the parent
 * closes its write end.
 */
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

#include "tests/support/child.h"

namespace tts::testing {

namespace {

int waitFor(pid_t pid) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace

int runInChild(const std::function<void()>& body) {
  pid_t pid = ::fork();
  if (pid < 0)
    throw std::runtime_error("fork failed");
  if (pid == 0) {
    int code = 0;
    try {
      body();
    } catch (...) {
      code = 1;
    }
    std::_Exit(code);
  }
  return waitFor(pid);
}

Holder::Holder(const std::function<void()>& take) {
  int ready[2];
  int release[2];
  if (::pipe(ready) != 0 || ::pipe(release) != 0)
    throw std::runtime_error("pipe failed");
  pid_ = ::fork();
  if (pid_ < 0)
    throw std::runtime_error("fork failed");
  if (pid_ == 0) {
    ::close(ready[0]);
    ::close(release[1]);
    char ok = 1;
    try {
      take();
    } catch (...) {
      ok = 0;
    }
    if (::write(ready[1], &ok, 1) != 1)
      std::_Exit(2);
    char ignored;
    // Blocks until the parent closes its write end; read then returns 0 and the loop ends.
    while (::read(release[0], &ignored, 1) > 0) {
    }
    std::_Exit(0);
  }
  ::close(ready[1]);
  ::close(release[0]);
  release_ = release[1];
  char ok = 0;
  // A child that ended before writing makes read return 0, so got is false.
  const bool got = ::read(ready[0], &ok, 1) == 1;
  ::close(ready[0]);
  if (!got || !ok) {
    ::close(release_);
    waitFor(pid_);
    throw std::runtime_error("the holder could not take what it holds");
  }
}

Holder::~Holder() {
  ::close(release_);
  waitFor(pid_);
}

}  // namespace tts::testing
