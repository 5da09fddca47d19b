/*
 * Opens the HTML Help viewer on the program's help file, loading the viewer's library the first
 * time it is needed. It also finds a window's context help number by walking up through its
 * parents. closeHelp() closes the viewer only when that library is already loaded.
 */
#include "app/help.h"

#include "app/application.h"
#include "system/files.h"

namespace tts::app {

namespace {

// Commands of the HTML Help API (htmlhelp.h).
constexpr UINT kDisplayToc = 0x0001;
constexpr UINT kHelpContext = 0x000F;
constexpr UINT kCloseAll = 0x0012;

using HtmlHelpFn = HWND(WINAPI*)(HWND, LPCSTR, UINT, DWORD_PTR);

// With load false nothing is loaded, so closing help never pulls in the library. A failed
// LoadLibraryA leaves module null, so a later call with load tries again.
HtmlHelpFn htmlHelp(bool load) {
  static HMODULE module = nullptr;
  static HtmlHelpFn function = nullptr;
  if (!module && load) {
    module = LoadLibraryA("hhctrl.ocx");
    if (module) {
      function = reinterpret_cast<HtmlHelpFn>(
          reinterpret_cast<void*>(GetProcAddress(module, "HtmlHelpA")));
    }
  }
  return function;
}

HWND call(HWND caller, UINT command, DWORD_PTR data) {
  HtmlHelpFn function = htmlHelp(true);
  if (!function)
    return nullptr;
  // The path is built again on each call from the application's help file and the executable's
  // path.
  std::string path = helpFilePath(application().helpFile, executablePath());
  return function(caller, path.c_str(), command, data);
}

}  // namespace

std::string helpFilePath(const std::string& helpFile, const std::string& executable) {
  // A help file that names a folder is used as it is. A bare name is prefixed with the
  // executable's folder part; no separator is added here.
  if (!files::folderPart(helpFile).empty())
    return helpFile;
  return files::folderPart(executable) + helpFile;
}

HWND showHelpContents(HWND caller) {
  return call(caller, kDisplayToc, 0);
}

HWND showHelpContext(HWND caller, DWORD context) {
  return call(caller, kHelpContext, context);
}

DWORD helpContextOf(HWND window, HWND top) {
  // The first non-zero id wins, starting at the window itself and going upwards. The walk stops
  // once `top` has been checked, or at a window with no parent, and then gives 0.
  for (HWND w = window; w; w = GetParent(w)) {
    if (DWORD context = GetWindowContextHelpId(w))
      return context;
    if (w == top)
      break;
  }
  return 0;
}

void closeHelp() {
  if (HtmlHelpFn function = htmlHelp(false))
    function(nullptr, nullptr, kCloseAll, 0);
}

}  // namespace tts::app
