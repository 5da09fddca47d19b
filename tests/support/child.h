// Other processes for the tests away from Windows: a child that runs a piece
// of the test and ends, and a child that holds something until told to stop.
#pragma once

#include <sys/types.h>

#include <functional>

namespace tts::testing {

// Runs `body` in a forked child and returns its exit code: 0 when `body`
// returned, 1 when it threw, the code of an _exit inside it, or 128 plus the
// signal that ended it.
int runInChild(const std::function<void()>& body);

// A child process that runs `take` (open a file, lock it...) and then waits;
// the constructor returns once `take` is done, the destructor ends the child.
class Holder {
 public:
  explicit Holder(const std::function<void()>& take);
  ~Holder();
  Holder(const Holder&) = delete;
  Holder& operator=(const Holder&) = delete;

 private:
  pid_t pid_;
  int release_;  // closing it lets the child end
};

}  // namespace tts::testing
