/*
 * Gives the lock file's name and busy message that both platforms' FolderLock constructors use.
 */
#include "system/folder_lock.h"
#include "system/files.h"
#include "system/messages.h"

namespace tts::files {

const char* FolderLock::fileName() {
  return "~transtempax.bloqueo";
}

std::string FolderLock::busyMessage(const std::string& folder) {
  return messages::folderBusy(folder);
}

}  // namespace tts::files
