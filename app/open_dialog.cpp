/*
 * Shows the open dialog for XML files with the last name filled in. Returns the chosen path, with
 * ".xml" added when its name has no extension.
 */
#include "app/open_dialog.h"

#include <commdlg.h>

#include <vector>

namespace tts::app {

std::optional<std::string> showOpenDialogXml(HWND owner, const std::string& fileName) {
  std::vector<char> buffer(32768, '\0');
  // At most 32767 characters are copied into the zeroed buffer, so the name stays terminated; a
  // longer name is cut.
  fileName.copy(buffer.data(), buffer.size() - 1);
  OPENFILENAMEA dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = owner;
  // The filter is a pair of description and pattern. The literal's own NUL adds the closing second
  // terminator.
  dialog.lpstrFilter = "*.xml\0*.xml\0";
  dialog.nFilterIndex = 1;
  dialog.lpstrFile = buffer.data();
  dialog.nMaxFile = static_cast<DWORD>(buffer.size());
  dialog.lpstrInitialDir = "c:\\qtemp\\scolvia";
  dialog.lpstrTitle = "Archivo XML";
  dialog.lpstrDefExt = "xml";
  // Without OFN_FILEMUSTEXIST, a typed name of a file that does not exist is accepted.
  dialog.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_ENABLESIZING;
  if (!GetOpenFileNameA(&dialog))
    return std::nullopt;
  return withDefaultExtension(buffer.data());
}

}  // namespace tts::app
