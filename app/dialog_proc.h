// The dialog procedure shared by the program's dialog classes. The object
// comes as WM_INITDIALOG's parameter and is kept in the dialog's user data;
// then every message goes to its handle(), but for the busy cursor, which a
// dialog keeps over itself while a run is busy. No exception crosses into the
// window system: guarded() reports it. A FormCreate() that fails ends the
// dialog with `failedCreate`.
#pragma once

#include <windows.h>

#include "app/busy_cursor.h"
#include "app/error_report.h"

namespace tts::app {

template <typename Dialog>
INT_PTR dialogProc(HWND hwnd, UINT message, WPARAM w, LPARAM l, INT_PTR failedCreate) {
  if (message == WM_INITDIALOG) {
    auto* self = reinterpret_cast<Dialog*>(l);
    SetWindowLongPtrA(hwnd, DWLP_USER, l);
    self->hwnd_ = hwnd;
    if (!guarded(hwnd, [&] { self->FormCreate(); }))
      EndDialog(hwnd, failedCreate);
    return FALSE;  // the focus is set
  }
  if (message == WM_SETCURSOR && setBusyCursor()) {
    SetWindowLongPtrA(hwnd, DWLP_MSGRESULT, TRUE);
    return TRUE;
  }
  auto* self = reinterpret_cast<Dialog*>(GetWindowLongPtrA(hwnd, DWLP_USER));
  if (!self)
    return FALSE;
  INT_PTR result = FALSE;
  guarded(hwnd, [&] { result = self->handle(message, w, l); });
  return result;
}

}  // namespace tts::app
