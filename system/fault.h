// A seam in the file layer through which tests make one file operation fail,
// or end the process right after it, as a crash or a pulled plug would.
//
// Every operation of the file layer that changes the disk (write, rename,
// remove, link, create a folder, flush) counts as one step. Unarmed, a step
// costs a counter increment and nothing else; the product never arms it.
#pragma once

#include <functional>

namespace tts::fault {

enum class Mode {
  Off,   // count only
  Fail,  // step `n` throws Error before doing anything
  Exit,  // the process ends with std::_Exit(kExitCode) right after step `n`
  Call,  // a call is made right after step `n` (armCall)
};

// The exit code of a process ended by Mode::Exit.
constexpr int kExitCode = 86;

// Arms the seam: the `n`th step from now (counting from 1) fails or ends the
// process. Resets the count.
void arm(long n, Mode mode);
// In Mode::Fail, makes the `n`th step (counted as for arm(), after the
// armed one) fail too: a failure while the first one is being undone.
void armSecond(long n);
// Arms the seam to call `call` right after the `n`th step from now (another
// program's doing at that moment, in a test). Resets the count.
void armCall(long n, std::function<void()> call);
// Disarms and resets the count.
void disarm();
// Steps taken since the last arm() or disarm().
long steps();

// Called by the file layer at the start of a step; throws Error "Fallo
// provocado en <what>" when this is the armed step in Mode::Fail.
void before(const char* what);
// The same for a step whose failure is not reported (removeQuietly and the
// like, also called from destructors): true when the step is to fail.
bool failsQuietly();
// Called by the file layer when a step has been done; ends the process when
// this is the armed step in Mode::Exit, makes the call in Mode::Call.
void after();

}  // namespace tts::fault
