// A seam in the file layer through which tests make one file operation fail,
// or end the process right after it, as a crash or a pulled plug would.
//
// Every operation of the file layer that changes the disk (write, rename,
// remove, link, create a folder, flush) counts as one step. Unarmed, a step
// costs a counter increment and nothing else; the product never arms it.
#pragma once

namespace tts::fault {

enum class Mode {
  Off,   // count only
  Fail,  // step `n` throws Error before doing anything
  Exit,  // the process ends with std::_Exit(kExitCode) right after step `n`
};

// The exit code of a process ended by Mode::Exit.
constexpr int kExitCode = 86;

// Arms the seam: the `n`th step from now (counting from 1) fails or ends the
// process. Resets the count.
void arm(long n, Mode mode);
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
// this is the armed step in Mode::Exit.
void after();

}  // namespace tts::fault
