/*
 * The dialog builds its controls in FormCreate() and fills its list from the working folder's
 * copies. It restores the chosen copy on Restaurar, on Enter or on a double click. copies_ holds
 * the copies in the list's order, so a list index is an index into it. fill() reads the copies
 * again after every restore, whether it succeeded or failed.
 */
#include "app/restore_dialog.h"

#include <cstring>
#include <utility>

#include "app/application.h"
#include "app/busy_cursor.h"
#include "app/error_report.h"
#include "export/restore.h"
#include "system/error.h"
#include "system/files.h"

namespace tts::app {

namespace {

constexpr int kClientWidth = 460;
constexpr int kClientHeight = 220;
constexpr wchar_t kCaption[] = L"Restaurar tablas anteriores";

// One line of the list: number, date and time, and what replaced the tables.
std::string lineOf(const copies::Copy& copy) {
  // Copy 3, for example, gives "Copia 3  " and its date and time, then the name part of what
  // replaced it, then a damage note when files are missing.
  std::string line = "Copia " + std::to_string(copy.number) + "  " + copy.when;
  if (!copy.replacedBy.empty())
    line += "  sustituidas por " + files::namePart(copy.replacedBy);
  if (!copy.missing.empty())
    line += "  (dañada: no se puede restaurar)";
  return line;
}

}  // namespace

TFormRestaurar::TFormRestaurar(HWND owner, std::string qtemp)
    : ModalDialog(kCaption, IDCANCEL),
      owner_(owner),
      qtemp_(std::move(qtemp)),
      font_(makeFont("MS Sans Serif", 8, false)) {}

void TFormRestaurar::ShowModal() {
  // -1 is the result when the dialog cannot be created.
  if (showModal(owner_) == -1)
    throw Error("No se puede mostrar el diálogo de las tablas anteriores");
}

void TFormRestaurar::FormCreate() {
  const SIZE size = captionAndSize(kClientWidth, kClientHeight);
  RECT owner{};
  GetWindowRect(owner_, &owner);
  // Centres the outer frame on the owner's window rectangle: an owner from 100 to 900 and a frame
  // 700 wide give x = 150.
  SetWindowPos(hwnd_, nullptr, (owner.left + owner.right - size.cx) / 2,
               (owner.top + owner.bottom - size.cy) / 2, size.cx, size.cy,
               SWP_NOZORDER | SWP_NOACTIVATE);
  HINSTANCE instance = GetModuleHandleA(nullptr);
  // Rectangles are left, top, right and bottom in design pixels. The position, width and height
  // are each scaled on their own. Only the list box gets a sunken edge.
  auto child = [&](const char* cls, const char* text, DWORD style, RECT r, int id) {
    HWND h = CreateWindowExA(cls == std::string("LISTBOX") ? WS_EX_CLIENTEDGE : 0, cls, text,
                             WS_CHILD | WS_VISIBLE | style, scaled(r.left), scaled(r.top),
                             scaled(r.right - r.left), scaled(r.bottom - r.top), hwnd_,
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
    setFont(h, font_.get());
    return h;
  };
  // The explanation text takes id -1, since it sends no commands.
  child("STATIC",
        "Cada exportación guarda las tablas que sustituye. Elija una copia para volver a "
        "poner sus tablas en la carpeta de trabajo; las tablas actuales se guardan antes como "
        "una copia nueva.",
        0, RECT{8, 8, 452, 44}, -1);
  Lista = child("LISTBOX", "", WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY, RECT{8, 48, 452, 180}, kLista);
  BRestaurar = child("BUTTON", "Restaurar", WS_TABSTOP | BS_DEFPUSHBUTTON, RECT{288, 188, 368, 213},
                     kBRestaurar);
  BCerrar = child("BUTTON", "Cerrar", WS_TABSTOP, RECT{372, 188, 452, 213}, kBCerrar);
  fill();
  // With no copies the list is disabled, so the focus goes to Cerrar instead.
  SetFocus(copies_.empty() ? BCerrar : Lista);
}

void TFormRestaurar::fill() {
  // copies_ is replaced before the list is rebuilt, so each index still matches its line.
  copies_ = copies::list(qtemp_);
  SendMessageA(Lista, LB_RESETCONTENT, 0, 0);
  for (const copies::Copy& copy : copies_)
    SendMessageA(Lista, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(lineOf(copy).c_str()));
  if (copies_.empty()) {
    // The placeholder line exists only while copies_ is empty, so the range check in
    // BRestaurarClick() rejects it. The list and Restaurar are disabled below in the same case.
    SendMessageA(Lista, LB_ADDSTRING, 0,
                 reinterpret_cast<LPARAM>("No hay copias de tablas anteriores."));
  } else {
    // The first copy is selected, so Restaurar works at once.
    SendMessageA(Lista, LB_SETCURSEL, 0, 0);
  }
  EnableWindow(Lista, !copies_.empty());
  EnableWindow(BRestaurar, !copies_.empty());
}

void TFormRestaurar::BRestaurarClick() {
  const LRESULT chosen = SendMessageA(Lista, LB_GETCURSEL, 0, 0);
  // LB_GETCURSEL gives LB_ERR (-1) when nothing is selected; both that and an index out of range
  // return silently.
  if (chosen < 0 || static_cast<size_t>(chosen) >= copies_.size())
    return;
  // Taken as a copy, not a reference, because fill() below replaces copies_.
  const copies::Copy copy = copies_[static_cast<size_t>(chosen)];
  const std::string question = "¿Desea restaurar las tablas de la copia " +
                               std::to_string(copy.number) + " (" + copy.when +
                               ")? Las tablas actuales se guardarán como una copia nueva.";
  // No is the default button, so Enter on the question does not restore.
  if (MessageBoxA(hwnd_, question.c_str(), application().title.c_str(),
                  MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
    return;
  RestoreSummary summary;
  bool done = guarded(hwnd_, [&] {
    // The busy cursor lasts only while restoreCopy() runs. It ends before the list is read again
    // and before any message is shown.
    BusyCursor busy;
    summary = restoreCopy(qtemp_, copy.number);
  });
  // The list is read again whether or not the restore succeeded, so it shows the folder as it now
  // is.
  fill();
  if (!done)
    return;
  std::string text = "Tablas restauradas desde la copia " + std::to_string(copy.number) + ".";
  // With keptAs 5, the text adds "Las tablas sustituidas se guardan en la copia 5."; 0 adds
  // nothing.
  if (summary.keptAs > 0)
    text +=
        " Las tablas sustituidas se guardan en la copia " + std::to_string(summary.keptAs) + ".";
  showMessage(hwnd_, text);
}

INT_PTR TFormRestaurar::handle(UINT message, WPARAM w, LPARAM) {
  switch (message) {
    case WM_COMMAND:
      // A click on Restaurar, Enter (IDOK, which acts only while Restaurar is enabled) and a
      // double click on the list all restore. Cerrar and Esc (IDCANCEL) end the dialog.
      if (LOWORD(w) == kBRestaurar && HIWORD(w) == BN_CLICKED) {
        BRestaurarClick();
      } else if (LOWORD(w) == IDOK) {
        // Enter: the default button.
        if (IsWindowEnabled(BRestaurar))
          BRestaurarClick();
      } else if ((LOWORD(w) == kBCerrar && HIWORD(w) == BN_CLICKED) || LOWORD(w) == IDCANCEL) {
        EndDialog(hwnd_, IDCANCEL);
      } else if (LOWORD(w) == kLista && HIWORD(w) == LBN_DBLCLK) {
        BRestaurarClick();
      }
      // Every WM_COMMAND counts as handled, even one that no branch matched.
      return TRUE;
    case WM_CLOSE:
      // The close box ends the dialog with the same result as Cerrar.
      EndDialog(hwnd_, IDCANCEL);
      return TRUE;
    default:
      return FALSE;
  }
}

}  // namespace tts::app
