#include "system/folder_lock.h"
#include "system/files.h"

namespace tts::files {

const char* FolderLock::fileName() {
  return "~transtempax.bloqueo";
}

std::string FolderLock::busyMessage(const std::string& folder) {
  return "La carpeta de trabajo '" + pathForMessage(folder) +
         "' está ocupada por otra transferencia en curso (una exportación o una importación); "
         "vuelva a intentarlo cuando termine";
}

}  // namespace tts::files
