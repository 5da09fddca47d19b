// The Spanish texts of the system helpers' errors, in one place: what a file
// operation could not do and why, in the user's words. Paths are native paths
// (they pass through files::pathForMessage here); reasons are the system's
// 8-bit text. Nothing here throws but the allocator.
#pragma once

#include <string>
#include <string_view>

namespace tts::messages {

// Why the system refused an operation, whatever its error code was.
enum class Reason {
  Missing,                   // no existe
  FolderMissing,             // la carpeta no existe
  Denied,                    // acceso denegado
  ReadOnlyDisk,              // el disco es de solo lectura
  DiskFull,                  // no queda espacio en el disco
  IsFolder,                  // es una carpeta
  InUse,                     // está en uso por otro programa
  DiskError,                 // error de lectura o escritura en el disco
  BadName,                   // el nombre no es válido
  NameTooLong,               // el nombre es demasiado largo
  Exists,                    // ya existe
  FolderNotEmpty,            // la carpeta no está vacía
  TooManySymbolicLinks,      // demasiados enlaces simbólicos
  OtherDisk,                 // está en otro disco
  TooManyOpen,               // hay demasiados archivos abiertos
  FileTooBig,                // el archivo es demasiado grande
  QuotaExceeded,             // se ha agotado la cuota de disco
  NoMemory,                  // no queda memoria
  BadOperation,              // operación no válida
  NotAvailableNow,           // el recurso no está disponible por ahora
  TimedOut,                  // se ha agotado el tiempo de espera
  StaleNetworkFile,          // el archivo de red ya no es válido
  NoDevice,                  // el dispositivo no existe
  TooManyLinks,              // demasiados enlaces
  DiskNotReady,              // el disco no está preparado
  NetworkDenied,             // acceso denegado en la red
  NetworkFolderUnavailable,  // la carpeta de red no está disponible
  BadFolderName,             // el nombre de la carpeta no es válido
};

// The words of `reason`.
std::string reasonText(Reason reason);
// "error <code> del sistema", for a code the system helpers do not name.
std::string unknownSystemError(unsigned long code);

// "No se puede borrar el archivo '<path>': <reason>".
std::string fileNotRemoved(const std::string& path, const std::string& reason);
// "No se puede leer el archivo '<path>': <reason>".
std::string fileNotRead(const std::string& path, const std::string& reason);
// "No se puede escribir el archivo '<path>': <reason>".
std::string fileNotWritten(const std::string& path, const std::string& reason);
// "No se puede asegurar en el disco el archivo '<path>': <reason>".
std::string fileNotSynced(const std::string& path, const std::string& reason);
// "No se puede asegurar en el disco la carpeta '<path>': <reason>".
std::string folderNotSynced(const std::string& path, const std::string& reason);
// "No se puede guardar una copia de '<from>' en '<to>': <reason>".
std::string copyNotSaved(const std::string& from, const std::string& to, const std::string& reason);
// "No se puede crear la carpeta '<path>': <reason>".
std::string folderNotCreated(const std::string& path, const std::string& reason);
// "No se puede crear una carpeta en '<parent>': <reason>".
std::string noFolderIn(const std::string& parent, const std::string& reason);
// "No se puede reemplazar el archivo '<to>' por '<from>': <reason>".
std::string fileNotReplaced(const std::string& to, const std::string& from,
                            const std::string& reason);
// "No se puede cambiar el nombre de la carpeta '<from>' a '<to>': <reason>".
std::string folderNotRenamed(const std::string& from, const std::string& to,
                             const std::string& reason);
// "No se puede bloquear la carpeta de trabajo '<folder>': <reason>".
std::string folderNotLocked(const std::string& folder, const std::string& reason);
// "La carpeta de trabajo '<folder>' está ocupada por otra transferencia ...".
std::string folderBusy(const std::string& folder);
// "La tabla '<table>' está en uso por otro programa"; `table` as it goes into
// a message already.
std::string tableInUse(const std::string& table);
// "'<text>' no es un valor entero válido".
std::string notAnInteger(std::string_view text);
// "No se puede obtener la clave de comparación del texto '<text>'".
std::string noComparisonKey(std::string_view text);
// "Fallo provocado en <step>", the fault the tests inject.
std::string injectedFault(const char* step);

}  // namespace tts::messages
