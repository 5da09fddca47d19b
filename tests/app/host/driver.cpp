/*
 * Drives another process's windows for the end-to-end tests. Driver copies the program into a
 * fresh folder, launches it, and fills process_, which every later wait and check reads. The waits
 * poll EnumWindows with the process id, a class and a title until kLimitMs runs out and then throw
 * Timeout. The program is steered through sent or posted messages. A message box's icon is read by
 * comparing its pixels. The destructor ends a process that is still running.
 */
#include "tests/app/host/driver.h"

#include <cstdio>
#include <vector>

#include "system/files.h"

namespace tts::e2e {

namespace {

// One limit for every wait and for waitExit, 20 seconds; kPollMs is the pause between tries and
// also between boxIcon's attempts.
constexpr DWORD kLimitMs = 20000;
constexpr DWORD kPollMs = 20;

// A path that starts with '/' gets "Z:" and backslashes, e.g. "/tmp/a.exe" becomes "Z:\tmp\a.exe";
// any other path, the empty one included, is returned unchanged.
std::string windowsPath(const std::string& path) {
  if (path.empty() || path[0] != '/')
    return path;
  std::string converted = "Z:" + path;
  for (char& c : converted) {
    if (c == '/')
      c = '\\';
  }
  return converted;
}

std::string className(HWND window) {
  // A class name longer than 63 characters comes back cut, and a failed call leaves the zeroed
  // buffer, which reads as "".
  char name[64] = {};
  GetClassNameA(window, name, sizeof name);
  return name;
}

// What the enumeration callbacks look for, passed to them through LPARAM; found stays null when no
// window matches.
struct Search {
  DWORD pid;
  std::string cls;
  std::string title;
  HWND previous;
  HWND found;
};

// Stops at the first visible top-level window of the process with the class and, when one is
// asked, the exact title; an empty title matches any. Skipping `previous` tells a dialog shown
// again apart from the one before it.
BOOL CALLBACK matchTopLevel(HWND window, LPARAM param) {
  auto& s = *reinterpret_cast<Search*>(param);
  DWORD pid = 0;
  GetWindowThreadProcessId(window, &pid);
  if (pid != s.pid || window == s.previous || !IsWindowVisible(window))
    return TRUE;
  if (className(window) != s.cls)
    return TRUE;
  // A title longer than 255 characters is cut and then never equals the one asked.
  char title[256] = {};
  GetWindowTextA(window, title, sizeof title);
  if (!s.title.empty() && s.title != title)
    return TRUE;
  s.found = window;
  return FALSE;
}

// Checks neither visibility nor title, so it also finds a window that is not shown yet; it serves
// both top-level windows and the host's children.
BOOL CALLBACK matchClass(HWND window, LPARAM param) {
  auto& s = *reinterpret_cast<Search*>(param);
  DWORD pid = 0;
  GetWindowThreadProcessId(window, &pid);
  if (pid != s.pid || className(window) != s.cls)
    return TRUE;
  s.found = window;
  return FALSE;
}

struct ById {
  int id;
  HWND found;
};

// The first child with the id in EnumChildWindows' order wins; grandchildren are visited too.
BOOL CALLBACK matchId(HWND window, LPARAM param) {
  auto& s = *reinterpret_cast<ById*>(param);
  if (GetDlgCtrlID(window) != s.id)
    return TRUE;
  s.found = window;
  return FALSE;
}

// Polls `test` every kPollMs. The DWORD subtraction still gives the elapsed time when the tick
// count wraps; past kLimitMs it throws Timeout with `what`.
template <class Test>
void waitFor(const std::string& what, Test test) {
  DWORD start = GetTickCount();
  while (!test()) {
    if (GetTickCount() - start > kLimitMs)
      throw Timeout("no llega a tiempo: " + what);
    Sleep(kPollMs);
  }
}

}  // namespace

// The path is converted once here, so prepareFolder copies from a Windows path.
Driver::Driver(HWND host, const std::string& programExe)
    : host_(host), programExe_(windowsPath(programExe)) {}

// Only a launched process has handles. One still running is ended with exit code 99 and given up
// to 5 seconds before both handles are closed.
Driver::~Driver() {
  if (process_.hProcess) {
    if (running()) {
      TerminateProcess(process_.hProcess, 99);
      WaitForSingleObject(process_.hProcess, 5000);
    }
    CloseHandle(process_.hProcess);
    CloseHandle(process_.hThread);
  }
}

// The host handle in hex without a prefix: a handle 0x1A2B gives "1a2b", or "1A2B" when `upper` is
// set.
std::string Driver::hostHex(bool upper) const {
  char text[32];
  std::snprintf(text, sizeof text, upper ? "%llX" : "%llx",
                static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(host_)));
  return text;
}

// Empties and recreates the scenario's folder and copies the program into it under a fixed name.
// It copies SCOLVIA.chm when it exists, ignoring a failed copy, and writes Tempaxin.ini only for a
// non-empty iniText.
std::string Driver::prepareFolder(const std::string& name, const std::string& iniText) {
  CreateDirectoryA("C:\\tts-e2e", nullptr);
  std::string folder = "C:\\tts-e2e\\" + name;
  files::removeTreeQuietly(folder);
  if (!CreateDirectoryA(folder.c_str(), nullptr))
    throw std::runtime_error("no se crea " + folder);
  std::string exe = folder + "\\TransTempaxScolvia.exe";
  if (!CopyFileA(programExe_.c_str(), exe.c_str(), FALSE)) {
    throw std::runtime_error("no se copia " + programExe_);
  }
  std::string help = files::folderPart(programExe_) + "SCOLVIA.chm";
  CopyFileA(help.c_str(), (folder + "\\SCOLVIA.chm").c_str(), FALSE);
  if (!iniText.empty()) {
    files::writeAll(folder + "\\Tempaxin.ini",
                    std::vector<uint8_t>(iniText.begin(), iniText.end()));
  }
  return folder;
}

// CreateProcessA may write into its command line, so it gets a writable, terminated copy. The
// folder is also the working directory.
void Driver::launch(const std::string& folder, const std::string& parameters) {
  std::string exe = folder + "\\TransTempaxScolvia.exe";
  std::string line = "\"" + exe + "\"" + (parameters.empty() ? "" : " " + parameters);
  std::vector<char> mutableLine(line.begin(), line.end());
  mutableLine.push_back('\0');
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  if (!CreateProcessA(exe.c_str(), mutableLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      folder.c_str(), &startup, &process_)) {
    throw std::runtime_error("no arranca " + exe);
  }
}

// Ends early with Timeout once the process has exited without the dialog, rather than waiting out
// the full limit.
HWND Driver::waitDialog(const std::string& title, HWND previous) {
  Search s{process_.dwProcessId, "#32770", title, previous, nullptr};
  waitFor("el diálogo \"" + title + "\"", [&] {
    s.found = nullptr;
    EnumWindows(matchTopLevel, reinterpret_cast<LPARAM>(&s));
    if (!s.found && !running())
      throw Timeout("el programa terminó sin el diálogo \"" + title + "\"");
    return s.found != nullptr;
  });
  return s.found;
}

HWND Driver::waitWindow(const std::string& cls, const std::string& title) {
  Search s{process_.dwProcessId, cls, title, nullptr, nullptr};
  waitFor("la ventana \"" + title + "\"", [&] {
    s.found = nullptr;
    EnumWindows(matchTopLevel, reinterpret_cast<LPARAM>(&s));
    return s.found != nullptr;
  });
  return s.found;
}

// A window that is destroyed and one that is only hidden both count as gone.
void Driver::waitGone(HWND window) {
  waitFor("que se cierre una ventana",
          [&] { return !IsWindow(window) || !IsWindowVisible(window); });
}

// One look, no waiting: any visible dialog of the process.
bool Driver::anyDialog() const {
  Search s{process_.dwProcessId, "#32770", "", nullptr, nullptr};
  EnumWindows(matchTopLevel, reinterpret_cast<LPARAM>(&s));
  return s.found != nullptr;
}

// Top-level windows first, then the host's children, because an embedded main window is a child of
// the host.
HWND Driver::waitMainWindow() {
  Search s{process_.dwProcessId, "TMForm", "", nullptr, nullptr};
  waitFor("la ventana principal", [&] {
    s.found = nullptr;
    EnumWindows(matchClass, reinterpret_cast<LPARAM>(&s));
    if (!s.found)
      EnumChildWindows(host_, matchClass, reinterpret_cast<LPARAM>(&s));
    return s.found != nullptr;
  });
  return s.found;
}

void Driver::waitVisible(HWND window) {
  waitFor("una ventana visible", [&] { return IsWindowVisible(window) != 0; });
}

// Waits once for up to kLimitMs; the exit code is read only after the process has ended.
DWORD Driver::waitExit() {
  if (WaitForSingleObject(process_.hProcess, kLimitMs) != WAIT_OBJECT_0) {
    throw Timeout("el programa no termina");
  }
  DWORD code = 0;
  GetExitCodeProcess(process_.hProcess, &code);
  return code;
}

// False before launch, when there is no handle, and after exit; a zero timeout only tests the
// state.
bool Driver::running() const {
  return process_.hProcess && WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT;
}

// Posted rather than sent, so the driver goes on while the dialog accepts the name and the program
// works.
void Driver::chooseFile(HWND dialog, const std::string& path) {
  HWND name = GetDlgItem(dialog, 0x47C);
  if (!name)
    throw std::runtime_error("el diálogo de abrir no tiene el campo del nombre");
  setText(name, path);
  PostMessageA(dialog, WM_COMMAND, IDOK, 0);
}

void Driver::cancel(HWND dialog) {
  PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
}

HWND Driver::control(HWND parent, int id) const {
  ById s{id, nullptr};
  EnumChildWindows(parent, matchId, reinterpret_cast<LPARAM>(&s));
  return s.found;
}

// The send gives up after 5 seconds or on a hung window; the buffer then stays zeroed and the text
// is "". At most 1023 characters come back.
std::string Driver::text(HWND window) const {
  char buffer[1024] = {};
  DWORD_PTR length = 0;
  SendMessageTimeoutA(window, WM_GETTEXT, sizeof buffer, reinterpret_cast<LPARAM>(buffer),
                      SMTO_ABORTIFHUNG, 5000, &length);
  return buffer;
}

// Throws when the send fails or times out, so a test never reads a field it believes it set.
void Driver::setText(HWND window, const std::string& text) {
  DWORD_PTR ignored = 0;
  if (!SendMessageTimeoutA(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()),
                           SMTO_ABORTIFHUNG, 5000, &ignored)) {
    throw Timeout("WM_SETTEXT sin respuesta");
  }
}

// Posted, so a click that opens a modal dialog does not block the driver.
void Driver::click(HWND button) {
  PostMessageA(button, BM_CLICK, 0, 0);
}

std::string Driver::boxText(HWND box) const {
  return text(GetDlgItem(box, 0xFFFF));
}

// No item 0x440, or a hidden one, means no icon without any pixels being compared.
BoxIcon Driver::boxIcon(HWND box) const {
  HWND icon = GetDlgItem(box, 0x440);
  if (!icon || !IsWindowVisible(icon))
    return BoxIcon::None;
  // The icon's handle cannot be read from here, but its pixels can: compare
  // them with the system's error icon drawn on the same ground.
  RECT r;
  // Screen coordinates: they give the size and the point the screen is copied from.
  GetWindowRect(icon, &r);
  int w = r.right - r.left;
  int h = r.bottom - r.top;
  HDC screen = GetDC(nullptr);
  HDC shot = CreateCompatibleDC(screen);
  HDC drawn = CreateCompatibleDC(screen);
  HBITMAP shotBits = CreateCompatibleBitmap(screen, w, h);
  HBITMAP drawnBits = CreateCompatibleBitmap(screen, w, h);
  HGDIOBJ oldShot = SelectObject(shot, shotBits);
  HGDIOBJ oldDrawn = SelectObject(drawn, drawnBits);
  // Once painted, a box with an icon matches one of the system icons drawn on
  // its ground exactly; a box without one matches none.
  BoxIcon kind = BoxIcon::None;
  const LPCSTR icons[] = {IDI_ERROR, IDI_INFORMATION, IDI_WARNING, IDI_QUESTION};
  // Gives the box time to paint, then up to 25 more tries of kPollMs each, about 0.65 seconds in
  // all.
  Sleep(150);
  for (int attempt = 0; attempt < 25 && kind == BoxIcon::None; ++attempt) {
    Sleep(kPollMs);
    BitBlt(shot, 0, 0, w, h, screen, r.left, r.top, SRCCOPY);
    for (LPCSTR id : icons) {
      // The ground is the shot's top-left pixel, so each system icon is drawn on the colour the
      // box shows around its own icon.
      HBRUSH ground = CreateSolidBrush(GetPixel(shot, 0, 0));
      RECT all{0, 0, w, h};
      FillRect(drawn, &all, ground);
      DeleteObject(ground);
      DrawIcon(drawn, 0, 0, LoadIcon(nullptr, id));
      bool same = true;
      for (int y = 0; y < h && same; ++y) {
        for (int x = 0; x < w && same; ++x)
          same = GetPixel(shot, x, y) == GetPixel(drawn, x, y);
      }
      if (same) {
        // Only the error icon is told apart; the other three give Other.
        kind = id == IDI_ERROR ? BoxIcon::Error : BoxIcon::Other;
        break;
      }
    }
  }
  // The original bitmaps go back in before the new ones are deleted, because GDI does not delete a
  // bitmap that is still selected into a DC.
  SelectObject(shot, oldShot);
  SelectObject(drawn, oldDrawn);
  DeleteObject(shotBits);
  DeleteObject(drawnBits);
  DeleteDC(shot);
  DeleteDC(drawn);
  ReleaseDC(nullptr, screen);
  return kind;
}

void Driver::acknowledge(HWND box) {
  PostMessageA(box, WM_COMMAND, IDOK, 0);
}

// A missing file reads as "", the same as an empty one; the scenarios rely on this to check that
// there is no status file.
std::string readFileText(const std::string& path) {
  if (!files::exists(path))
    return "";
  auto bytes = files::readAll(path);
  return std::string(bytes.begin(), bytes.end());
}

}  // namespace tts::e2e
