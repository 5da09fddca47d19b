// TFormRestaurar: the modal dialog "Restaurar tablas anteriores", opened from
// the main window's system menu. It lists the copies of replaced tables of
// the working folder (workfolder/copies.h), newest first; Restaurar asks for a
// confirmation and then puts the chosen copy back (restoreCopy, which keeps
// the current tables as a new copy). Errors of a restore are shown by the
// default error report and the dialog stays open with the list read again.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "app/gdi.h"
#include "app/modal_dialog.h"
#include "workfolder/copies.h"

namespace tts::app {

class TFormRestaurar : public ModalDialog {
 public:
  // Control ids, for tests that drive the dialog.
  enum : int { kLista = 201, kBRestaurar = 202, kBCerrar = 203 };
  static constexpr const char* kTitle = "Restaurar tablas anteriores";

  TFormRestaurar(HWND owner, std::string qtemp);

  // Shows the dialog until Cerrar, Esc or the close box. Throws Error when it
  // cannot be shown.
  void ShowModal();

 private:
  void FormCreate() override;
  INT_PTR handle(UINT message, WPARAM w, LPARAM l) override;
  void fill();
  void BRestaurarClick();

  HWND owner_;
  std::string qtemp_;
  Font font_;
  HWND Lista = nullptr;
  HWND BRestaurar = nullptr;
  HWND BCerrar = nullptr;
  std::vector<copies::Copy> copies_;
};

}  // namespace tts::app
