// The base of the program's modal dialogs. A dialog is shown from an
// in-memory template without controls and lays out its controls in pixels in
// FormCreate(). One dialog procedure serves them all: the object comes as
// WM_INITDIALOG's parameter and is kept in the dialog's user data; then every
// message goes to its handle(), but for the busy cursor, which a dialog keeps
// over itself while a run is busy. No exception crosses into the window
// system: guarded() reports it. A FormCreate() that fails ends the showing
// with the result given at construction.
#pragma once

#include <windows.h>

namespace tts::app {

class ModalDialog {
 public:
  ModalDialog(const ModalDialog&) = delete;
  ModalDialog& operator=(const ModalDialog&) = delete;

 protected:
  ModalDialog(const wchar_t* caption, INT_PTR failedCreate)
      : caption_(caption), failedCreate_(failedCreate) {}
  virtual ~ModalDialog() = default;

  // Shows the dialog modally, owned by `owner`, until it ends, and returns its
  // result (-1 when it could not be shown). hwnd_ is its window meanwhile.
  INT_PTR showModal(HWND owner);

  // For FormCreate(): sets the caption and returns the outer size of the
  // dialog whose client area is `width` x `height` pixels designed at 96 DPI,
  // scaled to the screen.
  SIZE captionAndSize(int width, int height);

  virtual void FormCreate() = 0;
  virtual INT_PTR handle(UINT message, WPARAM w, LPARAM l) = 0;

  HWND hwnd_ = nullptr;

 private:
  static INT_PTR CALLBACK proc(HWND hwnd, UINT message, WPARAM w, LPARAM l);

  const wchar_t* caption_;
  INT_PTR failedCreate_;
};

}  // namespace tts::app
