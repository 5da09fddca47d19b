#include "app/HoraIni.h"

#include <cstring>
#include <vector>

#include "app/draw3d.h"
#include "app/error_report.h"
#include "system/error.h"

namespace tts::app {

namespace {

constexpr int kClientWidth = 307;
constexpr int kClientHeight = 106;
constexpr int kLeft = 464;  // screen position as designed
constexpr int kTop = 425;
constexpr wchar_t kCaption[] = L"Hora de Inicio de las Clases";
constexpr char kCannotShow[] = "No se puede mostrar el diálogo de la hora de inicio";
constexpr char kOwnerGone[] =
    "La ventana se cerró antes de confirmar la hora de inicio de las clases; no se ha cambiado "
    "ninguna tabla";

}  // namespace

TFormInicioClase::TFormInicioClase(HWND owner)
    : ModalDialog(kCaption, IDABORT),
      owner_(owner),
      font_(makeFont("MS Sans Serif", 8, false)),
      bold_(makeFont("MS Sans Serif", 8, true)),
      editGround_(makeBrush(RGB(255, 255, 221))) {}

TFormInicioClase::~TFormInicioClase() = default;

void TFormInicioClase::ShowModal() {
  // An owner closed meanwhile, or a dialog that cannot be shown, ends the
  // run instead of asking again for ever.
  if (owner_ && !IsWindow(owner_))
    throw Error(kCannotShow);
  HWND owner = owner_ ? GetAncestor(owner_, GA_ROOT) : nullptr;
  const INT_PTR result = showModal(owner);
  Draw3DIniClase.reset();
  if (result == -1 || result == IDABORT)
    throw Error(kCannotShow);
  // Only Continuar and the close box end a showing with IDOK. A showing that
  // ended because its owner went away (the host destroyed its window) has no
  // confirmed time: the run ends and the working folder stays as it was.
  if (result != IDOK || (owner_ && !IsWindow(owner_)))
    throw Error(kOwnerGone);
}

void TFormInicioClase::FormCreate() {
  const SIZE size = captionAndSize(kClientWidth, kClientHeight);
  SetWindowPos(hwnd_, nullptr, kLeft, kTop, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);

  Draw3DIniClase = std::make_unique<Draw3D>(
      hwnd_, kDraw3DIniClase, 0, 0, scaled(kClientWidth), scaled(kClientHeight),
      Gradient{RGB(255, 0, 0), std::nullopt, RGB(255, 255, 255), true}, 0);
  HWND panel = Draw3DIniClase->handle();
  Draw3DIniClase->addLabel({scaled(RECT{8, 8, 8 + 291, 8 + 13}),
                            "Debe indica la Hora de Inicio de la primera clase en el Centro.",
                            font_.get(), RGB(0, 0, 0), RGB(193, 255, 255), false});
  Draw3DIniClase->addLabel({scaled(RECT{8, 32, 8 + 198, 32 + 26}),
                            "Hora de Inicio de la Primera Clase: (Formato HH:MM)", bold_.get(),
                            RGB(0, 0, 0), RGB(255, 255, 255), true});
  // Tab order: Button1 first, then MEHora0. Positions and sizes are designed
  // at 96 DPI.
  Button1 = CreateWindowExA(0, "BUTTON", "Continuar", WS_CHILD | WS_VISIBLE | WS_TABSTOP,
                            scaled(208), scaled(72), scaled(75), scaled(25), panel,
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(kButton1)),
                            GetModuleHandleA(nullptr), nullptr);
  setFont(Button1, bold_.get());
  MEHora0.create(panel, kMEHora0, scaled(227), scaled(35), scaled(44), scaled(19), text_);
  setFont(MEHora0.handle(), bold_.get());
  SetFocus(Button1);
}

void TFormInicioClase::Button1Click() {
  // A click that the edit's check refused (focus taken back) does not close.
  if (MEHora0.modified() && !MEHora0.complete())
    return;
  close();
}

void TFormInicioClase::close() {
  text_ = MEHora0.text();
  EndDialog(hwnd_, IDOK);
}

INT_PTR TFormInicioClase::handle(UINT message, WPARAM w, LPARAM l) {
  switch (message) {
    case WM_COMMAND:
      if (HIWORD(w) != BN_CLICKED)
        return FALSE;
      if (LOWORD(w) == kButton1) {
        Button1Click();
      } else if (LOWORD(w) == IDOK && MEHora0.validate()) {
        close();  // Enter in the edit: leaving it by the keyboard
      }
      return TRUE;  // Esc (IDCANCEL) does not end the dialog
    case WM_CLOSE:
      close();
      return TRUE;
    case WM_CTLCOLOREDIT:
      if (reinterpret_cast<HWND>(l) != MEHora0.handle())
        return FALSE;
      SetTextColor(reinterpret_cast<HDC>(w), RGB(255, 0, 0));
      SetBkColor(reinterpret_cast<HDC>(w), RGB(255, 255, 221));
      return reinterpret_cast<INT_PTR>(editGround_.get());
    default:
      return FALSE;
  }
}

}  // namespace tts::app
