/*
 * Builds the Spanish texts of file, folder, lock and conversion errors as plain strings.
 * reasonText gives the words for a Reason, and unknownSystemError gives the text for a code
 * without one; callers append such a reason after the ": " that most file messages end with. Paths
 * go through files::quotedPath, while table names and texts go through quoted(), which only adds
 * the marks. Each function only concatenates, so it returns a new string and changes no state.
 */
#include "system/messages.h"

#include <cstdio>

#include "system/files.h"
#include "system/text.h"

namespace tts::messages {

std::string reasonText(Reason reason) {
  switch (reason) {
    case Reason::Missing:
      return "no existe";
    case Reason::FolderMissing:
      return "la carpeta no existe";
    case Reason::Denied:
      return "acceso denegado";
    case Reason::ReadOnlyDisk:
      return "el disco es de solo lectura";
    case Reason::DiskFull:
      return "no queda espacio en el disco";
    case Reason::IsFolder:
      return "es una carpeta";
    case Reason::InUse:
      return "está en uso por otro programa";
    case Reason::DiskError:
      return "error de lectura o escritura en el disco";
    case Reason::BadName:
      return "el nombre no es válido";
    case Reason::NameTooLong:
      return "el nombre es demasiado largo";
    case Reason::Exists:
      return "ya existe";
    case Reason::FolderNotEmpty:
      return "la carpeta no está vacía";
    case Reason::TooManySymbolicLinks:
      return "demasiados enlaces simbólicos";
    case Reason::OtherDisk:
      return "está en otro disco";
    case Reason::TooManyOpen:
      return "hay demasiados archivos abiertos";
    case Reason::FileTooBig:
      return "el archivo es demasiado grande";
    case Reason::QuotaExceeded:
      return "se ha agotado la cuota de disco";
    case Reason::NoMemory:
      return "no queda memoria";
    case Reason::BadOperation:
      return "operación no válida";
    case Reason::NotAvailableNow:
      return "el recurso no está disponible por ahora";
    case Reason::TimedOut:
      return "se ha agotado el tiempo de espera";
    case Reason::StaleNetworkFile:
      return "el archivo de red ya no es válido";
    case Reason::NoDevice:
      return "el dispositivo no existe";
    case Reason::TooManyLinks:
      return "demasiados enlaces";
    case Reason::DiskNotReady:
      return "el disco no está preparado";
    case Reason::NetworkDenied:
      return "acceso denegado en la red";
    case Reason::NetworkFolderUnavailable:
      return "la carpeta de red no está disponible";
    case Reason::BadFolderName:
      return "el nombre de la carpeta no es válido";
  }
  // Every enumerator returns inside the switch, so this line is reached only for a value cast from
  // outside the enum. Without it, such a value would end the function without a return, which is
  // undefined behaviour.
  return "operación no válida";
}

std::string unknownSystemError(unsigned long code) {
  // Sixty-four bytes hold the fixed words plus the twenty digits of the largest 64-bit code, and
  // snprintf truncates rather than overruns. Code 1234 gives "error 1234 del sistema".
  char text[64];
  std::snprintf(text, sizeof text, "error %lu del sistema", code);
  return text;
}

std::string fileNotRemoved(const std::string& path, const std::string& reason) {
  return "No se puede borrar el archivo " + files::quotedPath(path) + ": " + reason;
}

std::string fileNotRead(const std::string& path, const std::string& reason) {
  return "No se puede leer el archivo " + files::quotedPath(path) + ": " + reason;
}

std::string fileNotWritten(const std::string& path, const std::string& reason) {
  return "No se puede escribir el archivo " + files::quotedPath(path) + ": " + reason;
}

std::string fileNotSynced(const std::string& path, const std::string& reason) {
  return "No se puede asegurar en el disco el archivo " + files::quotedPath(path) + ": " + reason;
}

std::string folderNotSynced(const std::string& path, const std::string& reason) {
  return "No se puede asegurar en el disco la carpeta " + files::quotedPath(path) + ": " + reason;
}

std::string copyNotSaved(const std::string& from, const std::string& to,
                         const std::string& reason) {
  return "No se puede guardar una copia de " + files::quotedPath(from) + " en " +
         files::quotedPath(to) + ": " + reason;
}

std::string folderNotCreated(const std::string& path, const std::string& reason) {
  return "No se puede crear la carpeta " + files::quotedPath(path) + ": " + reason;
}

std::string noFolderIn(const std::string& parent, const std::string& reason) {
  return "No se puede crear una carpeta en " + files::quotedPath(parent) + ": " + reason;
}

// Takes the replaced file first and its replacement second, the reverse of copyNotSaved and
// folderNotRenamed, so callers must keep that order.
std::string fileNotReplaced(const std::string& to, const std::string& from,
                            const std::string& reason) {
  return "No se puede reemplazar el archivo " + files::quotedPath(to) + " por " +
         files::quotedPath(from) + ": " + reason;
}

std::string folderNotRenamed(const std::string& from, const std::string& to,
                             const std::string& reason) {
  return "No se puede cambiar el nombre de la carpeta " + files::quotedPath(from) + " a " +
         files::quotedPath(to) + ": " + reason;
}

// The FolderLock constructors use this when opening or locking the lock file fails for a reason
// other than another run holding it, with systemReason's text as the reason.
std::string folderNotLocked(const std::string& folder, const std::string& reason) {
  return "No se puede bloquear la carpeta de trabajo " + files::quotedPath(folder) + ": " + reason;
}

// Has no reason part: FolderLock::busyMessage returns it when the wait for another run's lock runs
// out.
std::string folderBusy(const std::string& folder) {
  return "La carpeta de trabajo " + files::quotedPath(folder) +
         " está ocupada por otra transferencia en curso (una exportación o una importación); "
         "vuelva a intentarlo cuando termine";
}

// quoted() adds only the marks, since the table name already comes in message form; "Aulas" gives
// "La tabla 'Aulas' está en uso por otro programa".
std::string tableInUse(const std::string& table) {
  return "La tabla " + quoted(table) + " está en uso por otro programa";
}

std::string notAnInteger(std::string_view text) {
  return quoted(text) + " no es un valor entero válido";
}

std::string noComparisonKey(std::string_view text) {
  return "No se puede obtener la clave de comparación del texto " + quoted(text);
}

// Wrapping `step` in std::string first is needed because + cannot join two C strings.
std::string injectedFault(const char* step) {
  return std::string("Fallo provocado en ") + step;
}

}  // namespace tts::messages
