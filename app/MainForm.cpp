/*
 * Builds and runs the main window: one strip with Salir and the help button, and two panels each
 * with an Aceptar button that starts an export or an import. `proc` finds the object through the
 * window's user data and passes each message, inside `guarded`, to `handle`, which routes clicks
 * to the handlers. An export or import picks an XML document, checks that it exists, runs under a
 * busy cursor, records results in `report_`, then ends in `runCompleted`. With exactly two
 * command-line parameters the window is hosted: it is embedded in the host window, runs the named
 * direction when shown, and writes `Transformado` to a status file on closing.
 */
#include "app/MainForm.h"

#include "app/HoraIni.h"
#include "app/application.h"
#include "app/bitbtn.h"
#include "app/busy_cursor.h"
#include "app/command_line.h"
#include "app/draw3d.h"
#include "app/error_report.h"
#include "app/help.h"
#include "app/open_dialog.h"
#include "app/report_offer.h"
#include "app/restore_dialog.h"
#include "app/status_file.h"
#include "import/import_run.h"
#include "interchange/records.h"
#include "system/error.h"
#include "system/files.h"
#include "system/text.h"
#include "workfolder/workfolder.h"

namespace tts::app {

namespace {

constexpr char kCaption[] = "Exportar e importar datos entre Tempaxin y Scolvia ";
constexpr int kClientWidth = 632;
constexpr int kClientHeight = 266;
constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
constexpr DWORD kExStyle = WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT;
constexpr DWORD kHelpContext = 1;
constexpr int kIconResource = 1;  // app/resources/program.rc.in

const Gradient kBlue{RGB(194, 205, 254), RGB(207, 242, 254), RGB(204, 216, 230), false};
const Gradient kPeach{RGB(249, 211, 125), RGB(255, 255, 255), RGB(255, 238, 221), false};

// Registers the window class on first use; the static flag keeps every later `create` from
// registering it again.
void registerClass(WNDPROC proc) {
  static bool done = false;
  if (done)
    return;
  HINSTANCE instance = GetModuleHandleA(nullptr);
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = proc;
  wc.hInstance = instance;
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  // The program's own icon (resource 1), at the sizes the system asks for.
  wc.hIcon = static_cast<HICON>(LoadImageA(instance, MAKEINTRESOURCEA(kIconResource), IMAGE_ICON,
                                           GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON),
                                           LR_DEFAULTCOLOR));
  wc.hIconSm = static_cast<HICON>(LoadImageA(instance, MAKEINTRESOURCEA(kIconResource), IMAGE_ICON,
                                             GetSystemMetrics(SM_CXSMICON),
                                             GetSystemMetrics(SM_CYSMICON), LR_DEFAULTCOLOR));
  // If the icon resource cannot be loaded, the stock application icon is used instead.
  if (!wc.hIcon)
    wc.hIcon = LoadIcon(nullptr, IDI_APPLICATION);
  // Win32 accepts a system colour index plus one in place of a brush, so the background follows
  // the button-face colour.
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  wc.lpszClassName = TMForm::kClassName;
  RegisterClassExA(&wc);
  done = true;
}

// Widening through `intptr_t` sign-extends the 32-bit number, so a negative value keeps its sign
// in a 64-bit handle.
HWND hostWindowFrom(int32_t value) {
  return reinterpret_cast<HWND>(static_cast<intptr_t>(value));
}

// Drops the run of an export when it ends, also through an error.
struct RunScope {
  // A reference to the member, so the destructor clears `exportRun_` itself.
  std::unique_ptr<ExportRun>& run;
  ~RunScope() { run.reset(); }
};

}  // namespace

TMForm::TMForm()
    : font_(makeFont("MS Sans Serif", 8, false)),
      bold_(makeFont("MS Sans Serif", 8, true)),
      arialBold_(makeFont("Arial", 12, true)) {}

// Clearing the user data first makes `proc` send every later message to `DefWindowProcA`, so
// destruction runs no handler: no `FormClose` and no `PostQuitMessage`.
TMForm::~TMForm() {
  if (hwnd_) {
    SetWindowLongPtrA(hwnd_, GWLP_USERDATA, 0);
    DestroyWindow(hwnd_);
  }
}

void TMForm::create() {
  registerClass(&TMForm::proc);
  // Converts the designed client size into a frame size; at 96 DPI the client area is 632 by 266
  // plus the caption and borders.
  RECT frame{0, 0, scaled(kClientWidth), scaled(kClientHeight)};
  AdjustWindowRectEx(&frame, kStyle, FALSE, kExStyle);
  // `this` travels as the creation parameter and is stored by `proc` on `WM_NCCREATE`.
  hwnd_ = CreateWindowExA(kExStyle, kClassName, kCaption, kStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                          frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr,
                          GetModuleHandleA(nullptr), this);
  if (!hwnd_)
    throw Error("No se puede crear la ventana principal");
  SetWindowContextHelpId(hwnd_, kHelpContext);
  createControls();
  // An error in `FormCreate` is shown, and the window is still kept.
  guarded(hwnd_, [&] { FormCreate(); });
  // Putting back replaced tables is the user's own decision: a run started
  // by the generator does not offer it.
  if (hwnd_ && !hosted()) {
    // The window may already be gone; `proc` clears `hwnd_` when it is destroyed.
    if (HMENU menu = GetSystemMenu(hwnd_, FALSE)) {
      AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
      AppendMenuA(menu, MF_STRING, kSysRestaurar, "Restaurar tablas anteriores...");
    }
  }
}

void TMForm::createControls() {
  // Creation order is the tab order: panel by panel, BClose, Button1,
  // BExportar, BImportar. Positions and sizes are designed at 96 DPI.
  Draw3D1 = std::make_unique<Draw3D>(hwnd_, kDraw3D1, scaled(0), scaled(168), scaled(633),
                                     scaled(97), kBlue, kHelpContext);
  // Buttons are children of the panels, so their coordinates are relative to the panel, not the
  // window.
  HWND p1 = Draw3D1->handle();
  Draw3D1->addLabel({scaled(RECT{8, 72, 8 + 230, 72 + 13}), "TransTempaxinScolvia para TX08 V-1.0",
                     bold_.get(), RGB(255, 0, 0), std::nullopt, false});
  BClose = createBitBtn(p1, kBClose, "&Salir", scaled(256), scaled(32), scaled(89), scaled(25));
  SetWindowContextHelpId(BClose, kHelpContext);
  Button1 = CreateWindowExA(0, "BUTTON", "F1 AYUDA", WS_CHILD | WS_VISIBLE | WS_TABSTOP,
                            scaled(264), scaled(63), scaled(75), scaled(18), p1,
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(kButton1)),
                            GetModuleHandleA(nullptr), nullptr);

  Draw3D2 = std::make_unique<Draw3D>(hwnd_, kDraw3D2, scaled(1), scaled(0), scaled(315),
                                     scaled(169), kPeach, kHelpContext);
  Draw3D2->addLabel({scaled(RECT{24, 24, 24 + 265, 24 + 57}),
                     "Transformar datos desde Scolvia hacia Tempaxin ", arialBold_.get(),
                     RGB(0, 0, 0), std::nullopt, true});
  BExportar = createBitBtn(Draw3D2->handle(), kBExportar, "Aceptar", scaled(96), scaled(120),
                           scaled(89), scaled(25));
  SetWindowContextHelpId(BExportar, kHelpContext);

  Draw3D3 = std::make_unique<Draw3D>(hwnd_, kDraw3D3, scaled(316), scaled(0), scaled(317),
                                     scaled(169), kPeach, kHelpContext);
  Draw3D3->addLabel({scaled(RECT{8, 24, 8 + 305, 24 + 57}),
                     "Transformar datos desde Tempaxin hacia Scolvia", arialBold_.get(),
                     RGB(0, 0, 0), std::nullopt, true});
  BImportar = createBitBtn(Draw3D3->handle(), kBImportar, "Aceptar", scaled(96), scaled(120),
                           scaled(89), scaled(25));
  SetWindowContextHelpId(BImportar, kHelpContext);

  for (HWND button : {BClose, Button1, BExportar, BImportar})
    setFont(button, font_.get());
  // Gives the first `WM_SETFOCUS` a control to focus: Salir.
  lastFocus_ = BClose;
}

void TMForm::embed(HWND host) {
  LONG_PTR style = GetWindowLongPtrA(hwnd_, GWL_STYLE);
  // Drops the caption and frame, so the embedded window is only its client area.
  style &= ~static_cast<LONG_PTR>(WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_BORDER | WS_POPUP);
  // A number that names no window (0 among them) leaves the window top-level.
  style |= IsWindow(host) ? WS_CHILD : WS_POPUP;
  SetWindowLongPtrA(hwnd_, GWL_STYLE, style);
  // Removes both extended styles of `kExStyle`, then sets `WS_EX_CONTROLPARENT` again so Tab still
  // moves into the panels' buttons.
  LONG_PTR exStyle = GetWindowLongPtrA(hwnd_, GWL_EXSTYLE) & ~static_cast<LONG_PTR>(kExStyle);
  SetWindowLongPtrA(hwnd_, GWL_EXSTYLE, exStyle | WS_EX_CONTROLPARENT);
  SetParent(hwnd_, host);
  // `SWP_FRAMECHANGED` makes the new styles take effect; with no frame left, the window size
  // equals the designed client size.
  SetWindowPos(hwnd_, nullptr, 0, 0, scaled(kClientWidth), scaled(kClientHeight),
               SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

void TMForm::place() {
  if (GetWindowLongPtrA(hwnd_, GWL_STYLE) & WS_CHILD)
    return;  // top-left of the host
  RECT r;
  GetWindowRect(hwnd_, &r);
  int width = r.right - r.left;
  int height = r.bottom - r.top;
  // Centres on the primary screen; a 648-pixel-wide frame on a 1920-pixel screen goes to x = (1920
  // - 648) / 2 = 636.
  SetWindowPos(hwnd_, nullptr, (GetSystemMetrics(SM_CXSCREEN) - width) / 2,
               (GetSystemMetrics(SM_CYSCREEN) - height) / 2, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// `FormShow` may start a hosted run that closes the window, so `hwnd_` is checked before placing
// it.
void TMForm::show() {
  guarded(hwnd_, [&] { FormShow(); });
  if (!hwnd_)
    return;  // a hosted run has closed the window
  place();
  ShowWindow(hwnd_, SW_SHOWNORMAL);
  UpdateWindow(hwnd_);
}

// Calling this again after destruction does nothing.
void TMForm::close() {
  if (!hwnd_)
    return;
  // A status file that cannot be written is reported; the window closes all
  // the same, so the host is never left waiting.
  guarded(hwnd_, [&] { FormClose(); });
  // Destruction leads to `WM_DESTROY`, whose handler posts the quit message that ends the message
  // loop.
  DestroyWindow(hwnd_);
}

bool TMForm::preTranslate(MSG& message) {
  // Only messages for this window or one of its descendants are handled; all others go back to the
  // loop.
  if (!hwnd_ || (message.hwnd != hwnd_ && !IsChild(hwnd_, message.hwnd)))
    return false;
  // F1 is always consumed; help is shown only when the focused control yields a non-zero context.
  if (message.message == WM_KEYDOWN && message.wParam == VK_F1) {
    // A key goes to the control that has the focus.
    if (DWORD context = helpContextOf(message.hwnd, hwnd_))
      showHelpContext(hwnd_, context);
    return true;
  }
  // Enter clicks whichever of the four buttons has the focus, instead of leaving it to
  // `IsDialogMessageA`.
  if (message.message == WM_KEYDOWN && message.wParam == VK_RETURN) {
    HWND focus = GetFocus();
    for (HWND button : {BClose, Button1, BExportar, BImportar}) {
      if (focus == button) {
        SendMessageA(button, BM_CLICK, 0, 0);
        return true;
      }
    }
  }
  // Tab, arrows and the other dialog keys move between the controls.
  return IsDialogMessageA(hwnd_, &message) != 0;
}

// ---- handlers ----

void TMForm::FormCreate() {
  // Cleared so the status starts at 0; only `fileMissing` or `runCompleted` change it later.
  Transformado = 0;
  // A commit that an interrupted run left is finished before the user (or
  // the generator) sees the tables. Reported on its own: the window is still
  // created and embedded.
  guarded(hwnd_, [] {
    if (files::isFolder(workfolder::kGeneratorFolder))
      workfolder::Session finish(workfolder::kGeneratorFolder);
  });
  std::vector<std::string> parameters = commandLineParameters();
  // With zero, one or three parameters the window stays top-level and `hosted()` stays false.
  if (parameters.size() != 2)
    return;
  embed(hostWindowFrom(hostHandleValue(parameters[1])));
  // Set after `embed`, so `hosted()` becomes true only once the window is embedded.
  NumParametros = static_cast<int>(parameters.size());
}

void TMForm::FormShow() {
  std::vector<std::string> parameters = commandLineParameters();
  if (parameters.size() != 2)
    return;
  // Case-insensitive, so "Importar" and "IMPORTAR" both match; any other word leaves the run to
  // the user.
  if (lowerAscii(parameters[0]) == "importar")
    BImportarClick();
  if (lowerAscii(parameters[0]) == "exportar")
    BExportarClick();
}

void TMForm::FormClose() {
  if (NumParametros != 2)
    return;
  // Written only for a hosted run: 1 after a completed run, -1 or 0 after a missing export or
  // import document, otherwise 0.
  writeStatus(statusFilePath(executablePath()), Transformado);
}

void TMForm::BExportarClick() {
  // A cancelled open dialog keeps the previous `ArchivoXML`, so the check below tests the last
  // document chosen.
  chooseDocument();
  if (!files::exists(ArchivoXML)) {
    fileMissing(-1);
    return;
  }
  // Frees the previous document before the new one is loaded; if loading throws, `DocXML` stays
  // empty.
  DocXML.reset();
  DocXML = loadDocument(ArchivoXML);
  {
    // The busy cursor and the run scope end at the closing brace, before `runCompleted` shows its
    // message, also when a step throws.
    BusyCursor busy;
    RunScope scope{exportRun_};
    runStarting(report::Direction::Export);
    exportRun_ = std::make_unique<ExportRun>(exportListsOf(*DocXML), workfolder::kGeneratorFolder,
                                             &notices_, ArchivoXML);
    ExportarMaterias();
    ExportarProfesores();
    ExportarAulas();
    ExportarGrupos();
    ExportarAsignaturas();
    // Runs last of the six builders; it may show the start-time dialog.
    ExportarTramos();
    // Done before `commit`, which then runs with only its own state.
    exportRun_->releaseLists();
    exportRun_->setShrinkQuestion([this](const std::vector<const TableChanges*>& tables) {
      return askShrink(hwnd_, tables);
    });
    exportRun_->commit();
    // Copied out because the run is dropped at the end of the block, while `report_` keeps
    // pointing at `changes_`.
    changes_ = exportRun_->changes();
    report_.changes = &changes_;
    // Holds the reason the report could not be written, or nothing when it was written.
    reportFailure_ = report::writeReportTelling(report_);
  }
  // An error thrown earlier skips this, so `Transformado` keeps its value and the run buttons stay
  // enabled.
  runCompleted();
}

// Same frame as the export, without a loaded document or a run object.
void TMForm::BImportarClick() {
  chooseDocument();
  if (!files::exists(ArchivoXML)) {
    fileMissing(0);
    return;
  }
  {
    BusyCursor busy;
    runStarting(report::Direction::Import);
    ImportarSolucion();
    reportFailure_ = report::writeReportTelling(report_);
  }
  runCompleted();
}

// The help file name is set before the contents are shown.
void TMForm::Button1Click() {
  application().helpFile = "SCOLVIA.chm";
  showHelpContents(hwnd_);
}

// ---- the run frame ----

void TMForm::chooseDocument() {
  // The chosen name also becomes the dialog's starting name next time; a cancel leaves both names
  // as they were.
  if (auto chosen = showOpenDialogXml(hwnd_, openDialogFileName_)) {
    openDialogFileName_ = *chosen;
    ArchivoXML = *chosen;
  }
}

// `status` is -1 for an export and 0 for an import; an unhosted window only shows the message and
// stays open.
void TMForm::fileMissing(int status) {
  showMessage(hwnd_, "No existe archivo");
  if (!hosted())
    return;
  Transformado = status;
  close();
}

// Clears everything the last run left, so a second run in the same window starts clean.
void TMForm::runStarting(report::Direction direction) {
  notices_ = Notices();
  report_ = report::RunReport();
  reportFailure_.reset();
  report_.direction = direction;
  report_.document = ArchivoXML;
  report_.qtemp = workfolder::kGeneratorFolder;
  report_.when = report::nowText();
  report_.notices = &notices_;
}

void TMForm::runCompleted() {
  Transformado = 1;
  showMessage(hwnd_, "Proceso finalizado");
  // The focus leaves the buttons being disabled, so the keyboard still works.
  if (HWND focus = GetFocus(); focus == BExportar || focus == BImportar)
    SetFocus(BClose);
  // Disabling both run buttons allows one run per window.
  EnableWindow(BExportar, FALSE);
  EnableWindow(BImportar, FALSE);
  // Closing here writes status 1 to the status file.
  if (hosted()) {
    close();
    return;
  }
  // Only a run the user started asks: a hosted one goes back to the generator.
  if (reportFailure_)
    tellReportFailure(hwnd_, *reportFailure_);
  else if (!notices_.empty())
    offerReport(hwnd_, report::reportPath(report_.direction, report_.document), notices_.size());
}

// Each builder appends one pair of table name and result to `report_.tables`, in call order.
void TMForm::ExportarMaterias() {
  report_.tables.emplace_back("ASIGNOMT", exportRun_->ExportarMaterias());
}
void TMForm::ExportarProfesores() {
  report_.tables.emplace_back("PROFT", exportRun_->ExportarProfesores());
}
void TMForm::ExportarAulas() {
  report_.tables.emplace_back("AULAT", exportRun_->ExportarAulas());
}
void TMForm::ExportarGrupos() {
  report_.tables.emplace_back("GRUPOST", exportRun_->ExportarGrupos());
}
void TMForm::ExportarAsignaturas() {
  report_.tables.emplace_back("ASIGT", exportRun_->ExportarAsignaturas());
}

void TMForm::ExportarTramos() {
  // One dialog per call: shown again with the user's text while the core
  // finds the time out of range.
  TFormInicioClase FormInicioClase(hwnd_);
  // The core calls the lambda for each attempt; an error from `ShowModal` escapes through the
  // export and skips `commit`.
  report_.tables.emplace_back("DIASHORAST", exportRun_->ExportarTramos([&] {
    FormInicioClase.ShowModal();
    return FormInicioClase.text();
  }));
}

void TMForm::ImportarSolucion() {
  const ImportSummary summary =
      tts::ImportarSolucion(DocXML, ArchivoXML, workfolder::kGeneratorFolder, &notices_);
  // Copies the import's counts into the report.
  report_.resultFile = summary.resultFile;
  report_.teachers = summary.teachers;
  report_.activities = summary.activities;
  report_.withoutRoom = summary.withoutRoom;
  report_.withoutGroup = summary.withoutGroup;
}

void TMForm::RestaurarClick() {
  TFormRestaurar dialog(hwnd_, workfolder::kGeneratorFolder);
  dialog.ShowModal();
}

// ---- window procedure ----

LRESULT TMForm::handle(UINT message, WPARAM w, LPARAM l) {
  switch (message) {
    case WM_COMMAND:
      // Only button clicks are handled; other notifications go to the default procedure.
      if (HIWORD(w) != BN_CLICKED)
        break;
      switch (LOWORD(w)) {
        case kBClose:
          close();
          return 0;
        case kButton1:
          Button1Click();
          return 0;
        case kBExportar:
          BExportarClick();
          return 0;
        case kBImportar:
          BImportarClick();
          return 0;
        default:
          break;
      }
      break;
    case WM_SYSCOMMAND:
      // The system keeps the low four bits of the command for itself, hence the mask; the item is
      // refused for hosted runs, which never add it.
      if ((w & 0xFFF0) == kSysRestaurar && !hosted()) {
        RestaurarClick();
        return 0;
      }
      break;
    // Only the three owner-drawn buttons send this; Salir gets the door glyph, the two Aceptar
    // buttons the tick.
    case WM_DRAWITEM: {
      const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(l);
      drawBitBtn(item, item.CtlID == kBClose ? BitBtnKind::Close : BitBtnKind::Ok);
      return TRUE;
    }
    // Keeps the busy cursor over the window while a run works.
    case WM_SETCURSOR:
      if (setBusyCursor())
        return TRUE;
      break;
    // On deactivation, the focused control is remembered for `WM_SETFOCUS`.
    case WM_ACTIVATE:
      if (LOWORD(w) == WA_INACTIVE) {
        HWND focus = GetFocus();
        if (focus && IsChild(hwnd_, focus))
          lastFocus_ = focus;
      }
      break;
    case WM_SETFOCUS:
      // A control disabled in the meantime, such as a run button after `runCompleted`, is not
      // given the focus.
      if (lastFocus_ && IsWindowEnabled(lastFocus_))
        SetFocus(lastFocus_);
      return 0;
    case WM_CLOSE:
      close();
      return 0;
    // The main window's destruction ends the program's message loop.
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      break;
  }
  return DefWindowProcA(hwnd_, message, w, l);
}

LRESULT CALLBACK TMForm::proc(HWND hwnd, UINT message, WPARAM w, LPARAM l) {
  // Stores the object passed to `CreateWindowExA`; messages arriving before `WM_NCCREATE` find no
  // object and go to `DefWindowProcA`.
  if (message == WM_NCCREATE) {
    auto* created = reinterpret_cast<CREATESTRUCTA*>(l);
    SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(created->lpCreateParams));
  }
  auto* self = reinterpret_cast<TMForm*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
  if (!self)
    return DefWindowProcA(hwnd, message, w, l);
  // The last message: `hwnd_` becomes null so `show`, `close` and `handle()` see that the window
  // is gone.
  if (message == WM_NCDESTROY) {
    self->hwnd_ = nullptr;
    SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
    return DefWindowProcA(hwnd, message, w, l);
  }
  // Set on every message, so handlers see the handle before `CreateWindowExA` has returned.
  self->hwnd_ = hwnd;
  LRESULT result = 0;
  // An error in a handler is shown and the message is answered with 0.
  if (!guarded(hwnd, [&] { result = self->handle(message, w, l); }))
    return 0;
  return result;
}

}  // namespace tts::app
