/*
 * Runs a dialog from a template built in memory without controls and sends its messages to the
 * derived object. The object's pointer travels as WM_INITDIALOG's parameter and is then kept in
 * DWLP_USER. hwnd_ is valid only from WM_INITDIALOG until showModal() returns.
 */
#include "app/modal_dialog.h"

#include <cstring>
#include <vector>

#include "app/busy_cursor.h"
#include "app/error_report.h"
#include "app/gdi.h"

namespace tts::app {

namespace {

constexpr DWORD kStyle = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;

// A dialog template without controls: its header, no menu, the standard
// dialog class and the caption.
std::vector<WORD> emptyTemplate(const wchar_t* caption) {
  // The zeroed header leaves the control count, position and size at zero; FormCreate() sizes the
  // window later. The style has no DS_SETFONT, so no font words follow the caption.
  std::vector<WORD> words(sizeof(DLGTEMPLATE) / sizeof(WORD), 0);
  DLGTEMPLATE head{};
  head.style = kStyle;
  std::memcpy(words.data(), &head, sizeof head);
  words.push_back(0);  // no menu
  words.push_back(0);  // the standard dialog class
  // Each wchar_t is stored as one WORD of the template's UTF-16 text.
  for (const wchar_t* c = caption; *c; ++c)
    words.push_back(static_cast<WORD>(*c));
  words.push_back(0);
  return words;
}

}  // namespace

INT_PTR ModalDialog::showModal(HWND owner) {
  std::vector<WORD> words = emptyTemplate(caption_);
  const INT_PTR result = DialogBoxIndirectParamA(
      GetModuleHandleA(nullptr), reinterpret_cast<LPCDLGTEMPLATEA>(words.data()), owner,
      &ModalDialog::proc, reinterpret_cast<LPARAM>(this));
  // The window has been destroyed by the time the dialog returns.
  hwnd_ = nullptr;
  return result;
}

SIZE ModalDialog::captionAndSize(int width, int height) {
  SetWindowTextW(hwnd_, caption_);
  RECT frame{0, 0, scaled(width), scaled(height)};
  // Turns the scaled client rectangle into the outer frame for the window's current styles, with
  // no menu. At 144 DPI, 460 x 220 becomes a client area of 690 x 330, plus the caption and
  // borders.
  AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongPtrA(hwnd_, GWL_STYLE)), FALSE,
                     static_cast<DWORD>(GetWindowLongPtrA(hwnd_, GWL_EXSTYLE)));
  return SIZE{frame.right - frame.left, frame.bottom - frame.top};
}

INT_PTR CALLBACK ModalDialog::proc(HWND hwnd, UINT message, WPARAM w, LPARAM l) {
  if (message == WM_INITDIALOG) {
    auto* self = reinterpret_cast<ModalDialog*>(l);
    // Stored before FormCreate() runs, so messages sent while it creates controls already find the
    // object.
    SetWindowLongPtrA(hwnd, DWLP_USER, l);
    self->hwnd_ = hwnd;
    if (!guarded(hwnd, [&] { self->FormCreate(); }))
      EndDialog(hwnd, self->failedCreate_);
    // Returning FALSE keeps the system from moving the focus that FormCreate() set.
    return FALSE;  // the focus is set
  }
  if (message == WM_SETCURSOR && setBusyCursor()) {
    // DWLP_MSGRESULT TRUE tells the system the cursor is set, so the default handling does not
    // replace it.
    SetWindowLongPtrA(hwnd, DWLP_MSGRESULT, TRUE);
    return TRUE;
  }
  auto* self = reinterpret_cast<ModalDialog*>(GetWindowLongPtrA(hwnd, DWLP_USER));
  // Messages that arrive before WM_INITDIALOG find no object and get the default handling.
  if (!self)
    return FALSE;
  INT_PTR result = FALSE;
  // An exception is reported by guarded() and leaves the result FALSE.
  guarded(hwnd, [&] { result = self->handle(message, w, l); });
  return result;
}

}  // namespace tts::app
