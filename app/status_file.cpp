/*
 * Names the status file beside the executable and writes an integer status into it. Throws Error
 * when the write fails.
 */
#include "app/status_file.h"

#include <windows.h>

#include "system/error.h"
#include "system/files.h"

namespace tts::app {

std::string statusFilePath(const std::string& executable) {
  return files::folderPart(executable) + "Tempaxin.ini";
}

void writeStatus(const std::string& iniPath, int value) {
  std::string text = std::to_string(value);
  // Writes the key Transformado of the section Transformadores as decimal text: a value of 1 is
  // stored as "Transformado=1".
  if (!WritePrivateProfileStringA("Transformadores", "Transformado", text.c_str(),
                                  iniPath.c_str())) {
    throw Error("No se puede escribir el archivo de estado " + files::pathForMessage(iniPath));
  }
}

}  // namespace tts::app
