/*
 * Builds each Spanish message by joining fixed text with its arguments. Arguments that are already
 * shaped for a message go through quoted(), while raw paths go through files::quotedPath(). The
 * short journal texts are meant to fill the `what` of damagedJournal(), and leftAsItWas() and
 * leftAsItWasNextRun() are meant to be appended to another message.
 */
#include "workfolder/messages.h"

#include "system/files.h"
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

// std::to_string gives the plain number, so copy 7 reads "La copia número 7 de ...".
std::string damagedCopy(int number, const std::string& folder, const std::string& file) {
  return "La copia número " + std::to_string(number) + " de " + quoted(folder) +
         " está dañada: le falta el archivo " + quoted(file) +
         ", así que no se puede restaurar; la carpeta de trabajo queda como estaba";
}

std::string damagedJournal(const std::string& journal, const std::string& what) {
  return "El diario " + files::quotedPath(journal) + " está dañado (" + what +
         "); no se ha tocado ninguna tabla. Revise la carpeta de trabajo a mano y borre el diario";
}

// Key "estado" gives "se esperaba" followed by quoted("estado"), which damagedJournal() then puts
// inside its parentheses.
std::string journalExpected(const std::string& key) {
  return "se esperaba " + quoted(key);
}

std::string journalUnknownState() {
  return "estado desconocido";
}

std::string journalBadStaging() {
  return "carpeta de preparación no válida";
}

std::string journalBadCopy() {
  return "copia no válida";
}

std::string journalBadName() {
  return "nombre no válido";
}

std::string noWorkFolder(const std::string& folder) {
  return "No existe la carpeta de trabajo " + files::quotedPath(folder);
}

std::string newTableMissing(const std::string& file) {
  return "Falta la tabla nueva " + files::quotedPath(file);
}

std::string notARegularFile(const std::string& name, const std::string& folder,
                            const std::string& entry) {
  // The message already ends with leftAsItWas(), so callers must not append it again.
  return "No se puede sustituir la tabla " + name + " en " + files::quotedPath(folder) + " (" +
         files::quotedPath(entry) +
         " no es un archivo normal: es un enlace, una carpeta u otra clase de entrada)" +
         leftAsItWas();
}

std::string notReplaced(const std::string& table, const std::string& folder,
                        const std::string& why) {
  // The std::string wrap gives both branches of the conditional the type std::string, so the +
  // concatenation that follows works. An empty `table` reads "las tablas".
  return "No se puede sustituir " +
         (table.empty() ? std::string("las tablas") : "la tabla " + table) + " en " +
         files::quotedPath(folder) + " (" + why + ")";
}

// It starts with "; " so it can be appended directly after another message.
std::string leftAsItWas() {
  return "; la carpeta de trabajo queda como estaba";
}

std::string leftAsItWasNextRun() {
  return "; la próxima exportación o importación dejará la carpeta de trabajo como estaba";
}

}  // namespace tts::workfolder::messages
