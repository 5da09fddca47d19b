// The question after a run the user started that left notices: whether to
// see the run's report, opened in the default browser when the answer is Sí.
// A hosted run never asks: the generator's sequence goes on without it.
#pragma once

#include <windows.h>

#include <cstddef>
#include <string>
#include <vector>

#include "interchange/changes.h"

namespace tts::app {

// "La transformación ha dejado N avisos. ¿Desea ver el informe?" ("1 aviso"
// for one).
std::string reportQuestion(size_t notices);

// Asks (Sí / No, the application's title) and opens `reportPath` with the
// program the system associates with it when the answer is Sí. Throws Error
// naming the report when it cannot be opened.
void offerReport(HWND owner, const std::string& reportPath, size_t notices);

// Asks, before an export replaces tables it would mostly empty, whether to go
// on (shrinkQuestion; Sí / No, No the default). True for Sí. Asked in a run
// the user started and in a hosted one alike: nothing has changed yet.
bool askShrink(HWND owner, const std::vector<const TableChanges*>& tables);

// Tells, with a warning, that the run completed but its report could not be
// written, and why ("No se ha podido escribir el informe de la
// transformación: <motivo>.").
void tellReportFailure(HWND owner, const std::string& reason);

}  // namespace tts::app
