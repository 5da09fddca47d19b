#include "workfolder/messages.h"

#include "system/text.h"

namespace tts::workfolder::messages {

std::string notDurable(const std::string& folder, const std::string& why) {
  return "Las tablas nuevas ya están en " + quoted(folder) +
         ", pero no se ha podido asegurar en el disco (" + why +
         "): si el equipo se apaga antes de la próxima exportación o importación, la carpeta "
         "de trabajo puede volver a tener las tablas anteriores, enteras";
}

std::string cannotRemoveFolder(const std::string& folder) {
  return "No se puede borrar la carpeta " + quoted(folder);
}

std::string copyLacks(const std::string& file) {
  return "falta " + file;
}

std::string damagedCopy(int number, const std::string& folder, const std::string& file) {
  return "La copia número " + std::to_string(number) + " de " + quoted(folder) +
         " está dañada: le falta el archivo " + quoted(file) +
         ", así que no se puede restaurar; la carpeta de trabajo queda como estaba";
}

}  // namespace tts::workfolder::messages
