// tts_app_host: plays the timetable generator for the window program's
// end-to-end tests. It opens a window of its own, starts a copy of
// TransTempaxScolvia.exe with a direction and that window's handle, drives
// the program's dialogs from a worker thread while its main thread keeps
// serving messages (an embedded program hangs otherwise), and checks the
// tables in C:\QTEMP, the result document and Tempaxin.ini.
//
//   tts_app_host <TransTempaxScolvia.exe> <scenario>
#include <objbase.h>
#include <windows.h>

#include <atomic>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "app/HoraIni.h"
#include "app/MainForm.h"
#include "app/restore_dialog.h"
#include "dbase/table.h"
#include "system/files.h"
#include "tests/app/host/driver.h"
#include "tests/app/host/school.h"
#include "xml/xml.h"

namespace tts::e2e {
namespace {

using app::TFormInicioClase;
using app::TFormRestaurar;
using app::TMForm;

constexpr char kTitle[] = "TransTempaxScolvia";
constexpr char kOpenTitle[] = "Archivo XML";
constexpr char kTimeTitle[] = "Hora de Inicio de las Clases";
constexpr char kHelpClass[] = "HH Parent";                    // the HTML Help window
constexpr char kHelpTitle[] = "Ayuda de TransTempaxScolvia";  // SCOLVIA.chm's title

class Check {
 public:
  void operator()(bool ok, const std::string& what) {
    std::printf("%s %s\n", ok ? "  ok   " : "  FALLO", what.c_str());
    std::fflush(stdout);
    if (!ok)
      ++failures;
  }
  void equal(const std::string& actual, const std::string& expected, const std::string& what) {
    (*this)(actual == expected, what + " (es \"" + actual + "\", se espera \"" + expected + "\")");
  }
  int failures = 0;
};

std::string status(int value) {
  return "[Transformadores]\r\nTransformado=" + std::to_string(value) + "\r\n";
}

LONG_PTR style(HWND window) {
  return GetWindowLongPtrA(window, GWL_STYLE);
}

void checkEmbedded(Driver& d, Check& c, HWND main) {
  c(GetParent(main) == d.host(), "GetParent da la ventana del anfitrión");
  c(IsChild(d.host(), main) != 0, "IsChild(anfitrión, ventana)");
  c(!(style(main) & WS_CAPTION), "ventana incrustada sin borde ni título");
}

void checkTopLevel(Driver& d, Check& c, HWND main, bool withCaption) {
  c(!IsChild(d.host(), main) && !(style(main) & WS_CHILD), "ventana de primer nivel");
  c(((style(main) & WS_CAPTION) == WS_CAPTION) == withCaption,
    withCaption ? "con su borde de diálogo" : "sin borde");
}

// Answers the message box that must come next.
void expectBox(Driver& d, Check& c, const std::string& text, BoxIcon icon) {
  HWND box = d.waitDialog(kTitle);
  c.equal(d.boxText(box), text, "mensaje");
  c(d.boxIcon(box) == icon, icon == BoxIcon::Error ? "con el icono de error" : "sin icono");
  d.acknowledge(box);
}

// Rows of a table as "F1|F2|..." for the given fields.
std::vector<std::string> rows(const std::string& table, const std::vector<std::string>& fields) {
  dbase::Table t(kQtemp, table, dbase::Access::Shared);
  t.open();
  std::vector<std::string> result;
  for (t.first(); !t.eof(); t.next()) {
    std::string row;
    for (const auto& f : fields)
      row += (row.empty() ? "" : "|") + t.asString(f);
    result.push_back(row);
  }
  return result;
}

void checkRows(Check& c, const std::string& table, const std::vector<std::string>& fields,
               const std::vector<std::string>& expected) {
  auto actual = rows(table, fields);
  std::string joined;
  for (const auto& r : actual)
    joined += "[" + r + "]";
  c(actual == expected, table + " con las filas esperadas: " + joined);
}

void waitUntil(const std::function<bool()>& test) {
  for (int i = 0; i < 250 && !test(); ++i)
    Sleep(20);
}

// ---- scenarios ----

// EXPORTAR in capitals and the handle in small letters: embedded, the export
// runs at once; a start time out of range brings the dialog back with the
// user's text; the program ends with 1 in the status file.
void exportHosted(Driver& d, Check& c) {
  prepareSchool();
  std::string folder = d.prepareFolder("export_hosted");
  d.launch(folder, "EXPORTAR " + d.hostHex(false));
  HWND open = d.waitDialog(kOpenTitle);
  HWND main = d.waitMainWindow();
  checkEmbedded(d, c, main);
  c(!IsWindowVisible(main), "la ejecución empieza antes de mostrar la ventana");
  d.chooseFile(open, "C:\\QTEMP\\scolvia\\escuela");  // ".xml" is added

  HWND time = d.waitDialog(kTimeTitle);
  HWND edit = d.control(time, TFormInicioClase::kMEHora0);
  c.equal(d.text(edit), "08:00", "hora inicial");
  c(!IsWindowEnabled(d.host()), "el anfitrión queda desactivado durante el diálogo");
  d.setText(edit, "24:00");
  d.click(d.control(time, TFormInicioClase::kButton1));
  HWND again = d.waitDialog(kTimeTitle, time);
  edit = d.control(again, TFormInicioClase::kMEHora0);
  c.equal(d.text(edit), "24:00", "el diálogo vuelve con el texto del usuario");
  d.setText(edit, "07:30");
  d.click(d.control(again, TFormInicioClase::kButton1));

  expectBox(d, c, "Proceso finalizado", BoxIcon::None);
  c(d.waitExit() == 0, "código de salida 0");
  c.equal(readFileText(folder + "\\Tempaxin.ini"), status(1), "Tempaxin.ini");
  checkRows(c, "DIASHORAST", {"DIHO", "CODDIHO", "HORADESDE", "HORAHASTA"},
            {"11|T1|07:30|08:25", "12|T2|08:25|09:20", "21|T3|07:30|08:25"});
  checkRows(c, "PROFT", {"ABREV", "NOMBRE", "X_EMPLEADO"}, {"APZ|Ana Pérez|E001"});
  checkRows(c, "ASIGT", {"CASIG", "CGRUP", "HORAS", "CTAREA"}, {"MAT|1A|4|LE"});
}

// importar and the handle in capitals: the result document beside the chosen
// file, 1 in the status file.
void importHosted(Driver& d, Check& c) {
  prepareSchool();
  prepareTimetable();
  std::string folder = d.prepareFolder("import_hosted");
  d.launch(folder, "importar " + d.hostHex(true));
  HWND open = d.waitDialog(kOpenTitle);
  checkEmbedded(d, c, d.waitMainWindow());
  d.chooseFile(open, kSchool);
  expectBox(d, c, "Proceso finalizado", BoxIcon::None);
  c(d.waitExit() == 0, "código de salida 0");
  c.equal(readFileText(folder + "\\Tempaxin.ini"), status(1), "Tempaxin.ini");

  auto doc = xml::createDocument();
  doc->load(kResult);
  c(doc->selectNodes("/SERVICIO/ENTRADAS").size() == 1, "el resto del documento se conserva");
  auto teachers = doc->selectNodes("/SERVICIO/SALIDAS/listasal");
  c(teachers.size() == 1 && teachers[0]->attribute("seq") == "EMPLEADO_1", "una lista EMPLEADO_1");
  if (teachers.size() != 1)
    return;
  std::string values;
  for (const auto& v : teachers[0]->selectNodes("salida"))
    values += v->text() + "|";
  auto classes = teachers[0]->selectNodes("listasal");
  c(classes.size() == 1 && classes[0]->attribute("seq") == "ACTIVIDAD_1", "una ACTIVIDAD_1");
  if (classes.size() == 1) {
    for (const auto& v : classes[0]->selectNodes("salida"))
      values += v->text() + "|";
  }
  c.equal(values, "E001|2020-09-01|MAT01|1|T2|D01|U1A|MAT01|", "valores del resultado");
}

// A cancelled open dialog on a fresh start: "No existe archivo", then the
// program ends with -1 (export) or 0 (import).
void cancelFresh(Driver& d, Check& c, const std::string& run, int expected,
                 const std::string& ini = "", const std::string& iniAfter = "") {
  prepareSchool();
  std::string folder = d.prepareFolder("cancel_" + run, ini);
  d.launch(folder, run + " " + d.hostHex(false));
  d.cancel(d.waitDialog(kOpenTitle));
  expectBox(d, c, "No existe archivo", BoxIcon::None);
  c(d.waitExit() == 0, "código de salida 0");
  c.equal(readFileText(folder + "\\Tempaxin.ini"), iniAfter.empty() ? status(expected) : iniAfter,
          "Tempaxin.ini");
}

// A first parameter that names no run: embedded, nothing runs; Salir writes 0.
void noRun(Driver& d, Check& c) {
  std::string folder = d.prepareFolder("no_run");
  d.launch(folder, "nada " + d.hostHex(false));
  HWND main = d.waitMainWindow();
  d.waitVisible(main);
  checkEmbedded(d, c, main);
  c(!d.anyDialog(), "no empieza ninguna ejecución");
  d.click(d.control(main, TMForm::kBClose));
  c(d.waitExit() == 0, "código de salida 0");
  c.equal(readFileText(folder + "\\Tempaxin.ini"), status(0), "Tempaxin.ini");
}

// Parameter 2 "0": top-level and border-less, but hosted: the failed file
// check closes the window and writes -1.
void handleZero(Driver& d, Check& c) {
  prepareSchool();
  std::string folder = d.prepareFolder("handle_zero");
  d.launch(folder, "exportar 0");
  HWND open = d.waitDialog(kOpenTitle);
  checkTopLevel(d, c, d.waitMainWindow(), false);
  d.cancel(open);
  expectBox(d, c, "No existe archivo", BoxIcon::None);
  c(d.waitExit() == 0, "código de salida 0");
  c.equal(readFileText(folder + "\\Tempaxin.ini"), status(-1), "Tempaxin.ini");
}

// Parameter 2 with a 0x prefix: the conversion error, no embedding, the
// export still starts, the window stays open, no status file.
void handleWithPrefix(Driver& d, Check& c) {
  prepareSchool();
  std::string folder = d.prepareFolder("handle_0x");
  std::string parameter = "0x" + d.hostHex(false);
  d.launch(folder, "exportar " + parameter);
  expectBox(d, c, "'$" + parameter + "' no es un valor entero válido.", BoxIcon::Error);
  HWND open = d.waitDialog(kOpenTitle);
  HWND main = d.waitMainWindow();
  checkTopLevel(d, c, main, true);
  d.cancel(open);
  expectBox(d, c, "No existe archivo", BoxIcon::None);
  d.waitVisible(main);
  c(d.running(), "la ventana sigue abierta");
  PostMessageA(main, WM_CLOSE, 0, 0);
  c(d.waitExit() == 0, "código de salida 0");
  c(readFileText(folder + "\\Tempaxin.ini").empty(), "no hay Tempaxin.ini");
}

// An error during a run: the error report with its full stop; the buttons
// stay enabled, the window stays embedded; a second run whose dialog is
// cancelled reuses the chosen file; Salir writes the unchanged 0.
void runError(Driver& d, Check& c) {
  prepareSchool();
  std::string folder = d.prepareFolder("run_error");
  d.launch(folder, "exportar " + d.hostHex(false));
  d.chooseFile(d.waitDialog(kOpenTitle), kBroken);
  HWND box = d.waitDialog(kTitle);
  std::string message = d.boxText(box);
  c(message.find("rota.xml") != std::string::npos && !message.empty() && message.back() == '.',
    "el error nombra el archivo y acaba en punto: " + message);
  c(d.boxIcon(box) == BoxIcon::Error, "con el icono de error");
  d.acknowledge(box);

  HWND main = d.waitMainWindow();
  d.waitVisible(main);
  checkEmbedded(d, c, main);
  HWND exportar = d.control(main, TMForm::kBExportar);
  HWND importar = d.control(main, TMForm::kBImportar);
  c(IsWindowEnabled(exportar) && IsWindowEnabled(importar), "los botones siguen activos");

  d.click(importar);
  d.cancel(d.waitDialog(kOpenTitle));
  box = d.waitDialog(kTitle);
  c(d.boxText(box).find("rota.xml") != std::string::npos,
    "cancelar reutiliza el archivo elegido antes: " + d.boxText(box));
  d.acknowledge(box);

  d.click(d.control(main, TMForm::kBClose));
  c(d.waitExit() == 0, "código de salida 0");
  c.equal(readFileText(folder + "\\Tempaxin.ini"), status(0), "Tempaxin.ini");
  c(!files::exists(kResult), "sin documento de resultado");
}

// One parameter: an ordinary window, nothing runs by itself; F1 and the help
// button open the help; a completed export disables both run buttons; no
// status file.
void interactiveExport(Driver& d, Check& c) {
  prepareSchool();
  std::string folder = d.prepareFolder("interactive");
  d.launch(folder, "exportar");
  HWND main = d.waitMainWindow();
  d.waitVisible(main);
  checkTopLevel(d, c, main, true);
  c(!d.anyDialog(), "no empieza ninguna ejecución");

  // F1 on a control opens the help at context 1; Button1 at its contents
  // (when the build had chmcmd to compile the help file).
  if (files::exists(folder + "\\SCOLVIA.chm")) {
    PostMessageA(d.control(main, TMForm::kBClose), WM_KEYDOWN, VK_F1, 0);
    HWND help = d.waitWindow(kHelpClass, kHelpTitle);
    c(true, "F1 abre la ayuda");
    PostMessageA(help, WM_CLOSE, 0, 0);
    d.waitGone(help);
    d.click(d.control(main, TMForm::kButton1));
    help = d.waitWindow(kHelpClass, kHelpTitle);
    c(true, "F1 AYUDA abre la ayuda");
    PostMessageA(help, WM_CLOSE, 0, 0);
    d.waitGone(help);
  }

  HWND exportar = d.control(main, TMForm::kBExportar);
  HWND importar = d.control(main, TMForm::kBImportar);
  d.click(exportar);
  d.chooseFile(d.waitDialog(kOpenTitle), kSchool);
  HWND time = d.waitDialog(kTimeTitle);
  HWND button = d.control(time, TFormInicioClase::kButton1);
  HWND edit = d.control(time, TFormInicioClase::kMEHora0);
  // Tab into the edit (all selected), type one digit, tab out: the mask
  // refuses to let an incomplete time go; Esc puts the old text back.
  PostMessageA(button, WM_KEYDOWN, VK_TAB, 0);
  PostMessageA(edit, WM_CHAR, '1', 0);
  PostMessageA(edit, WM_CHAR, 'x', 0);
  PostMessageA(edit, WM_KEYDOWN, VK_TAB, 0);
  expectBox(d, c, "Valor de entrada inválido. Presione <ESC> para cancelar los cambios.",
            BoxIcon::Error);
  waitUntil([&] { return d.text(edit) == "1_:__"; });
  c.equal(d.text(edit), "1_:__", "el campo con su máscara");
  PostMessageA(edit, WM_KEYDOWN, VK_ESCAPE, 0);
  waitUntil([&] { return d.text(edit) == "08:00"; });
  c.equal(d.text(edit), "08:00", "Esc deshace el cambio");
  c(IsWindow(time) && IsWindowVisible(time), "el diálogo sigue abierto");
  PostMessageA(edit, WM_KEYDOWN, VK_RETURN, 0);  // Enter in the edit continues
  expectBox(d, c, "Proceso finalizado", BoxIcon::None);
  waitUntil([&] { return !IsWindowEnabled(exportar); });
  c(!IsWindowEnabled(exportar) && !IsWindowEnabled(importar), "los dos botones desactivados");
  c(d.running(), "la ventana sigue abierta");
  checkRows(c, "DIASHORAST", {"DIHO", "HORADESDE"}, {"11|08:00", "12|08:55", "21|08:00"});
  PostMessageA(main, WM_CLOSE, 0, 0);
  c(d.waitExit() == 0, "código de salida 0");
  c(readFileText(folder + "\\Tempaxin.ini").empty(), "no hay Tempaxin.ini");
}

// The lines of a list box of the program.
std::vector<std::string> listLines(HWND list) {
  std::vector<std::string> lines;
  const LRESULT count = SendMessageA(list, LB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    // Wide: another process's list box hands its text over as UTF-16.
    wchar_t wide[512] = {};
    if (SendMessageW(list, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0) < 500)
      SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(wide));
    char line[1024] = {};
    WideCharToMultiByte(CP_ACP, 0, wide, -1, line, sizeof line, nullptr, nullptr);
    lines.push_back(line);
  }
  return lines;
}

// The system menu's "Restaurar tablas anteriores...": after an export over
// an earlier PROFT, the dialog lists its copy; No in the confirmation
// changes nothing; Sí puts the earlier PROFT back and keeps the exported one
// as a second copy. A hosted window does not offer the item.
void restoreMenu(Driver& d, Check& c) {
  prepareSchool();
  files::removeTreeQuietly("C:\\QTEMP\\~copias");
  const std::string proft = "C:\\QTEMP\\PROFT.DBF";
  const std::string earlier = "PROFT de antes de exportar";
  files::writeAll(proft, std::vector<uint8_t>(earlier.begin(), earlier.end()));
  std::string folder = d.prepareFolder("restore_menu");
  d.launch(folder, "");
  HWND main = d.waitMainWindow();
  d.waitVisible(main);
  d.click(d.control(main, TMForm::kBExportar));
  d.chooseFile(d.waitDialog(kOpenTitle), kSchool);
  d.click(d.control(d.waitDialog(kTimeTitle), TFormInicioClase::kButton1));
  expectBox(d, c, "Proceso finalizado", BoxIcon::None);
  const std::string exported = readFileText(proft);
  c(exported != earlier && !exported.empty(), "la exportación sustituye PROFT");

  PostMessageA(main, WM_SYSCOMMAND, TMForm::kSysRestaurar, 0);
  HWND dialog = d.waitDialog(TFormRestaurar::kTitle);
  HWND list = d.control(dialog, TFormRestaurar::kLista);
  std::vector<std::string> lines = listLines(list);
  c(lines.size() == 1 && lines[0].rfind("Copia 1  ", 0) == 0 &&
        lines[0].find("sustituidas por escuela.xml") != std::string::npos,
    "el diálogo muestra la copia: " + (lines.empty() ? std::string() : lines[0]));

  d.click(d.control(dialog, TFormRestaurar::kBRestaurar));
  HWND confirm = d.waitDialog(kTitle);
  const std::string question = d.boxText(confirm);
  c(question.rfind("\xBF"
                   "Desea restaurar las tablas de la copia 1 (",
                   0) == 0 &&
        question.find("Las tablas actuales se guardar\xE1n como una copia nueva.") !=
            std::string::npos,
    "pide confirmación: " + question);
  c(d.control(confirm, IDYES) && d.control(confirm, IDNO), "con los botones S\xED y No");
  PostMessageA(confirm, WM_COMMAND, IDNO, 0);
  d.waitGone(confirm);
  c(readFileText(proft) == exported, "No no cambia nada");

  d.click(d.control(dialog, TFormRestaurar::kBRestaurar));
  confirm = d.waitDialog(kTitle);
  PostMessageA(confirm, WM_COMMAND, IDYES, 0);
  d.waitGone(confirm);
  expectBox(d, c,
            "Tablas restauradas desde la copia 1. Las tablas sustituidas se guardan en la copia 2.",
            BoxIcon::None);
  c(readFileText(proft) == earlier, "PROFT vuelve a ser el de antes");
  waitUntil([&] { return listLines(list).size() == 2; });
  lines = listLines(list);
  c(lines.size() == 2 && lines[0].rfind("Copia 2  ", 0) == 0,
    "la lista muestra la copia nueva primero");
  d.click(d.control(dialog, TFormRestaurar::kBCerrar));
  d.waitGone(dialog);
  PostMessageA(main, WM_CLOSE, 0, 0);
  c(d.waitExit() == 0,
    "c\xF3"
    "digo de salida 0");

  // Hosted: the same command does nothing.
  folder = d.prepareFolder("restore_menu_hosted");
  d.launch(folder, "nada " + d.hostHex(false));
  HWND hosted = d.waitMainWindow();
  d.waitVisible(hosted);
  PostMessageA(hosted, WM_SYSCOMMAND, TMForm::kSysRestaurar, 0);
  Sleep(1500);
  c(!d.anyDialog(), "una ejecuci\xF3n desde Tempaxin no ofrece restaurar");
  d.click(d.control(hosted, TMForm::kBClose));
  c(d.waitExit() == 0,
    "c\xF3"
    "digo de salida 0");
}

// The stand-in for the browser: the .html association of the prefix points at
// tts_report_opener.exe beside this program, which notes the path it is
// asked to open in kOpened.
constexpr char kOpened[] = "C:\\tts-e2e\\abierto.txt";

void associateHtmlWithOpener(Check& c) {
  char self[MAX_PATH];
  GetModuleFileNameA(nullptr, self, MAX_PATH);
  const std::string opener = files::folderPart(self) + "tts_report_opener.exe";
  const std::string command = "\"" + opener + "\" \"%1\"";
  auto setDefault = [](const char* key, const std::string& value) {
    HKEY handle = nullptr;
    if (RegCreateKeyExA(HKEY_CLASSES_ROOT, key, 0, nullptr, 0, KEY_WRITE, nullptr, &handle,
                        nullptr) != ERROR_SUCCESS) {
      return false;
    }
    const bool ok =
        RegSetValueExA(handle, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                       static_cast<DWORD>(value.size() + 1)) == ERROR_SUCCESS;
    RegCloseKey(handle);
    return ok;
  };
  c(setDefault(".html", "TtsInformePrueba") &&
        setDefault("TtsInformePrueba\\shell\\open\\command", command),
    "asociación de .html con el abridor de pruebas");
  files::removeQuietly(kOpened);
}

// An import the user started that leaves two classes out: after "Proceso
// finalizado" the question with the count; Sí opens the report with the
// program associated with .html.
void reportInteractive(Driver& d, Check& c) {
  prepareSchool();
  prepareTimetable();
  addClassesLeftOut();
  associateHtmlWithOpener(c);
  std::string folder = d.prepareFolder("report_interactive");
  d.launch(folder, "importar");
  HWND main = d.waitMainWindow();
  d.waitVisible(main);
  d.click(d.control(main, TMForm::kBImportar));
  d.chooseFile(d.waitDialog(kOpenTitle), kSchool);
  HWND done = d.waitDialog(kTitle);
  c.equal(d.boxText(done), "Proceso finalizado", "mensaje");
  d.acknowledge(done);
  d.waitGone(done);
  HWND box = d.waitDialog(kTitle, done);
  c.equal(d.boxText(box),
          "La transformaci\xF3n ha dejado 2 avisos. \xBF"
          "Desea ver el informe?",
          "pregunta tras el proceso");
  c(d.control(box, IDYES) && d.control(box, IDNO), "con los botones S\xED y No");
  PostMessageA(box, WM_COMMAND, IDYES, 0);
  waitUntil([&] { return files::exists(kOpened); });
  const std::string opened = readFileText(kOpened);
  c(opened.find("InformeImportacionescuela.html") != std::string::npos,
    "S\xED abre el informe: " + opened);
  const std::string page = readFileText(kImportReport);
  c(page.find("id=\"sin_colocar\"") != std::string::npos &&
        page.find("id=\"profesor_desconocido\"") != std::string::npos,
    "el informe agrupa los dos avisos");
  c(d.running(), "la ventana sigue abierta");
  PostMessageA(main, WM_CLOSE, 0, 0);
  c(d.waitExit() == 0,
    "c\xF3"
    "digo de salida 0");
}

// The same import started by the generator: the report is written, no
// question is asked, the program ends with 1 in the status file.
void reportHosted(Driver& d, Check& c) {
  prepareSchool();
  prepareTimetable();
  addClassesLeftOut();
  associateHtmlWithOpener(c);
  std::string folder = d.prepareFolder("report_hosted");
  d.launch(folder, "importar " + d.hostHex(false));
  d.chooseFile(d.waitDialog(kOpenTitle), kSchool);
  expectBox(d, c, "Proceso finalizado", BoxIcon::None);
  c(d.waitExit() == 0,
    "termina sin preguntar; c\xF3"
    "digo de salida 0");
  c.equal(readFileText(folder + "\\Tempaxin.ini"), status(1), "Tempaxin.ini");
  c(readFileText(kImportReport).find("id=\"sin_colocar\"") != std::string::npos,
    "el informe se escribe");
  c(!files::exists(kOpened), "no se abre nada");
}

// An export that would leave PROFT (one teacher) empty asks before anything
// changes, in a run the user started and in a hosted one. Sí replaces the
// tables; No ends the run as a failed run does: the refusal as an error,
// PROFT as it was, no "Proceso finalizado", Transformado unchanged.
// Exports the school without teachers over tables that have one, accepting
// the start time: for a window of its own (`main`) the Exportar button first.
// Returns the question asked before PROFT is emptied.
HWND exportWithoutTeachers(Driver& d, HWND main) {
  if (main) {
    d.waitVisible(main);
    d.click(d.control(main, TMForm::kBExportar));
  }
  d.chooseFile(d.waitDialog(kOpenTitle), kNoTeachers);
  d.click(d.control(d.waitDialog(kTimeTitle), TFormInicioClase::kButton1));
  return d.waitDialog(kTitle);
}

void shrinkQuestion(Driver& d, Check& c, bool hosted, bool yes) {
  prepareSchool();
  prepareTimetable();
  const std::string proftBefore = readFileText("C:\\QTEMP\\PROFT.DBF");
  const std::string name =
      std::string("shrink_") + (hosted ? "hosted_" : "interactive_") + (yes ? "si" : "no");
  std::string folder = d.prepareFolder(name);
  d.launch(folder, hosted ? "exportar " + d.hostHex(false) : "exportar");
  HWND main = hosted ? nullptr : d.waitMainWindow();
  HWND box = exportWithoutTeachers(d, main);
  c.equal(d.boxText(box),
          "La exportaci\xF3n dejar\xED"
          "a vac\xED"
          "a la tabla PROFT, que tiene 1 fila.\n\nCompruebe que ha elegido el documento "
          "correcto. \xBF"
          "Desea sustituir las tablas de todos modos?",
          "pregunta antes de vaciar PROFT");
  c(d.control(box, IDYES) && d.control(box, IDNO), "con los botones S\xED y No");
  c.equal(readFileText("C:\\QTEMP\\PROFT.DBF") == proftBefore ? "igual" : "cambiada", "igual",
          "PROFT mientras pregunta");
  PostMessageA(box, WM_COMMAND, yes ? IDYES : IDNO, 0);
  d.waitGone(box);
  if (yes) {
    expectBox(d, c, "Proceso finalizado", BoxIcon::None);
    checkRows(c, "PROFT", {"ABREV"}, {});
  } else {
    expectBox(d, c,
              "La exportaci\xF3n dejar\xED"
              "a vac\xED"
              "a la tabla PROFT, que tiene 1 fila. No se ha cambiado nada.",
              BoxIcon::Error);
    c.equal(readFileText("C:\\QTEMP\\PROFT.DBF") == proftBefore ? "igual" : "cambiada", "igual",
            "PROFT tras No");
    checkRows(c, "PROFT", {"ABREV"}, {"APZ"});
  }
  if (hosted && yes) {
    c(d.waitExit() == 0,
      "c\xF3"
      "digo de salida 0");
    c.equal(readFileText(folder + "\\Tempaxin.ini"), status(1), "Tempaxin.ini");
    return;
  }
  if (!main) {
    main = d.waitMainWindow();
    d.waitVisible(main);
  }
  c(d.running(), "la ventana sigue abierta");
  d.click(d.control(main, TMForm::kBClose));
  c(d.waitExit() == 0,
    "c\xF3"
    "digo de salida 0");
  if (hosted)
    c.equal(readFileText(folder + "\\Tempaxin.ini"), status(0), "Tempaxin.ini sin cambiar");
}

// Not a test: shows the main window, the start-time dialog, the restore
// dialog and the question before a table is emptied, of an unhosted run for scripts/screenshots.sh,
// which takes each picture when it finds <name>.ready in C:\tts-e2e\shots and answers with
// <name>.done.
void screenshots(Driver& d, Check& c) {
  prepareSchool();
  std::string shots = "C:\\tts-e2e\\shots";
  files::removeTreeQuietly(shots);
  std::string folder = d.prepareFolder("screenshots");
  CreateDirectoryA(shots.c_str(), nullptr);
  auto pose = [&](const std::string& name) {
    files::writeAll(shots + "\\" + name + ".ready", {});
    waitUntil([&] { return files::exists(shots + "\\" + name + ".done"); });
    c(files::exists(shots + "\\" + name + ".done"), "captura " + name);
  };
  // An earlier PROFT, so that the export keeps a copy for the restore dialog.
  files::removeTreeQuietly("C:\\QTEMP\\~copias");
  const std::string earlier = "PROFT de antes de exportar";
  files::writeAll("C:\\QTEMP\\PROFT.DBF", std::vector<uint8_t>(earlier.begin(), earlier.end()));
  d.launch(folder, "");
  HWND main = d.waitMainWindow();
  d.waitVisible(main);
  pose("main");
  d.click(d.control(main, TMForm::kBExportar));
  d.chooseFile(d.waitDialog(kOpenTitle), kSchool);
  HWND time = d.waitDialog(kTimeTitle);
  pose("hora-inicio");
  d.click(d.control(time, TFormInicioClase::kButton1));
  expectBox(d, c, "Proceso finalizado", BoxIcon::None);
  PostMessageA(main, WM_SYSCOMMAND, TMForm::kSysRestaurar, 0);
  HWND restore = d.waitDialog(TFormRestaurar::kTitle);
  pose("restaurar");
  d.click(d.control(restore, TFormRestaurar::kBCerrar));
  d.waitGone(restore);
  PostMessageA(main, WM_CLOSE, 0, 0);
  d.waitExit();

  // The question before an export empties PROFT (the school without its
  // teacher, over the tables just exported); No leaves them.
  d.launch(folder, "");
  main = d.waitMainWindow();
  HWND question = exportWithoutTeachers(d, main);
  pose("vaciar");
  PostMessageA(question, WM_COMMAND, IDNO, 0);
  d.waitGone(question);
  d.acknowledge(d.waitDialog(kTitle, question));
  PostMessageA(main, WM_CLOSE, 0, 0);
  d.waitExit();
}

const std::map<std::string, std::function<void(Driver&, Check&)>>& scenarios() {
  static const std::map<std::string, std::function<void(Driver&, Check&)>> all = {
      {"export_hosted", exportHosted},
      {"import_hosted", importHosted},
      {"export_cancelled", [](Driver& d, Check& c) { cancelFresh(d, c, "exportar", -1); }},
      {"import_cancelled", [](Driver& d, Check& c) { cancelFresh(d, c, "importar", 0); }},
      {"ini_other_sections",
       [](Driver& d, Check& c) {
         cancelFresh(d, c, "importar", 0,
                     "[Centro]\r\nNombre=IES Sur\r\n[Transformadores]\r\nTransformado=7\r\n"
                     "Otra=x\r\n[Fin]\r\nk=v\r\n",
                     "[Centro]\r\nNombre=IES Sur\r\n[Transformadores]\r\nTransformado=0\r\n"
                     "Otra=x\r\n[Fin]\r\nk=v\r\n");
       }},
      {"no_run", noRun},
      {"handle_zero", handleZero},
      {"handle_0x", handleWithPrefix},
      {"run_error", runError},
      {"interactive", interactiveExport},
      {"report_interactive", reportInteractive},
      {"report_hosted", reportHosted},
      {"restore_menu", restoreMenu},
      {"shrink_interactive_si", [](Driver& d, Check& c) { shrinkQuestion(d, c, false, true); }},
      {"shrink_interactive_no", [](Driver& d, Check& c) { shrinkQuestion(d, c, false, false); }},
      {"shrink_hosted_si", [](Driver& d, Check& c) { shrinkQuestion(d, c, true, true); }},
      {"shrink_hosted_no", [](Driver& d, Check& c) { shrinkQuestion(d, c, true, false); }},
      {"screenshots", screenshots},
  };
  return all;
}

HWND createHostWindow() {
  WNDCLASSA wc{};
  wc.lpfnWndProc = DefWindowProcA;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_APPWORKSPACE + 1);
  wc.lpszClassName = "TtsTempaxinHost";
  RegisterClassA(&wc);
  HWND host = CreateWindowExA(0, wc.lpszClassName, "Tempaxin (anfitrión de pruebas)",
                              WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 0, 0, 700, 360, nullptr,
                              nullptr, wc.hInstance, nullptr);
  ShowWindow(host, SW_SHOW);
  return host;
}

}  // namespace
}  // namespace tts::e2e

int main(int argc, char** argv) {
  using namespace tts::e2e;
  if (argc != 3 || !scenarios().count(argv[2])) {
    std::fprintf(stderr, "uso: tts_app_host <TransTempaxScolvia.exe> <escenario>\n");
    for (const auto& [name, run] : scenarios())
      std::fprintf(stderr, "  %s\n", name.c_str());
    return 2;
  }
  std::string exe = argv[1];
  std::string scenario = argv[2];
  HWND host = createHostWindow();
  Check check;
  std::atomic<bool> done = false;
  std::thread worker([&] {
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    try {
      Driver driver(host, exe);
      scenarios().at(scenario)(driver, check);
    } catch (const std::exception& e) {
      check(false, std::string("el escenario se interrumpe: ") + e.what());
    }
    CoUninitialize();
    done = true;
    PostMessageA(host, WM_NULL, 0, 0);
  });
  // Serve the host window's messages while the worker drives the program.
  MSG message;
  while (!done) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageA(&message);
    }
  }
  worker.join();
  DestroyWindow(host);
  std::printf("%s: %s\n", scenario.c_str(), check.failures ? "FALLA" : "correcto");
  return check.failures ? 1 : 0;
}
