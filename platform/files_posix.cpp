// File-system helpers away from Windows (POSIX, UTF-8 paths).
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <strings.h>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <utility>

#include "platform/error.h"
#include "platform/fault.h"
#include "platform/files.h"
#include "platform/text.h"

namespace tts::files {

namespace {

// A path for an error message: converted from UTF-8 to ANSI and put in single quotes.
std::string quoted(const std::string& path) {
  return "'" + pathForMessage(path) + "'";
}

// Reads errno at call time, so callers must take it before any other system call.
std::string reason() {
  return systemReason(static_cast<unsigned long>(errno));
}

}  // namespace

// Maps errno values to Spanish reasons, with several codes sharing one text; any other code, say
// 9999, gives "error 9999 del sistema".
std::string systemReason(unsigned long code) {
  switch (static_cast<int>(code)) {
    case ENOENT:
      return "no existe";
    case ENOTDIR:
      return "la carpeta no existe";
    case EACCES:
    case EPERM:
      return "acceso denegado";
    case EROFS:
      return "el disco es de solo lectura";
    case ENOSPC:
      return "no queda espacio en el disco";
    case EISDIR:
      return "es una carpeta";
    case EBUSY:
    case ETXTBSY:
      return "está en uso por otro programa";
    case EIO:
      return "error de lectura o escritura en el disco";
    case ENAMETOOLONG:
      return "el nombre es demasiado largo";
    case EEXIST:
      return "ya existe";
    case ENOTEMPTY:
      return "la carpeta no está vacía";
    case ELOOP:
      return "demasiados enlaces simbólicos";
    case EXDEV:
      return "está en otro disco";
    case EMFILE:
    case ENFILE:
      return "hay demasiados archivos abiertos";
    case EFBIG:
      return "el archivo es demasiado grande";
    case EDQUOT:
      return "se ha agotado la cuota de disco";
    case ENOMEM:
      return "no queda memoria";
    case EINVAL:
      return "operación no válida";
    case EAGAIN:
      return "el recurso no está disponible por ahora";
    case ETIMEDOUT:
      return "se ha agotado el tiempo de espera";
    case ESTALE:
      return "el archivo de red ya no es válido";
    case ENXIO:
    case ENODEV:
      return "el dispositivo no existe";
    case EMLINK:
      return "demasiados enlaces";
    default: {
      char text[64];
      std::snprintf(text, sizeof text, "error %lu del sistema", code);
      return text;
    }
  }
}

std::string pathForMessage(const std::string& path) {
  return ansiFromUtf8(path);
}

// Examples: ("", "a") gives "a", ("d/", "a") gives "d/a", and ("d", "a") gives "d/a".
std::string join(const std::string& folder, const std::string& name) {
  if (folder.empty())
    return name;
  if (folder.back() == '/')
    return folder + name;
  return folder + "/" + name;
}

// stat follows symbolic links, so a link to a regular file counts and a folder does not.
bool exists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool isFolder(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The exact name wins if any entry has it, even a dangling link. Otherwise the first listed entry
// equal to it by strcasecmp wins. With neither, the exact path comes back although it names
// nothing.
std::string findEntry(const std::string& folder, const std::string& name) {
  std::string exact = join(folder, name);
  struct stat st {};
  if (::lstat(exact.c_str(), &st) == 0)
    return exact;
  for (const std::string& entry : list(folder)) {
    if (::strcasecmp(entry.c_str(), name.c_str()) == 0)
      return join(folder, entry);
  }
  return exact;
}

// Never throws: a failed unlink just returns false.
bool removeQuietly(const std::string& path) {
  if (fault::failsQuietly())
    return false;
  bool removed = ::unlink(path.c_str()) == 0;
  fault::after();
  return removed;
}

void remove(const std::string& path) {
  fault::before("borrar");
  // A file that is already gone counts as removed.
  if (::unlink(path.c_str()) != 0 && errno != ENOENT)
    throw Error("No se puede borrar el archivo " + quoted(path) + ": " + reason());
  // fault::after is reached only when no error was thrown.
  fault::after();
}

// lstat does not follow links, so a symbolic link is Other whatever it points to.
Kind kindOf(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0)
    return Kind::None;
  if (S_ISREG(st.st_mode))
    return Kind::File;
  if (S_ISDIR(st.st_mode))
    return Kind::Folder;
  return Kind::Other;
}

// Same device and inode means one file under two names; links are compared as themselves, not by
// their targets.
bool sameFile(const std::string& a, const std::string& b) {
  struct stat first {};
  struct stat second {};
  return ::lstat(a.c_str(), &first) == 0 && ::lstat(b.c_str(), &second) == 0 &&
         first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

namespace {

// fsync of what is open at `path` with `flags`; `what` names it in the message.
void syncPath(const std::string& path, int flags, const char* what) {
  fault::before("sincronizar");
  int fd = ::open(path.c_str(), flags | O_CLOEXEC);
  if (fd < 0)
    throw Error(std::string("No se puede asegurar en el disco ") + what + quoted(path) + ": " +
                reason());
  int done;
  while ((done = ::fsync(fd)) != 0 && errno == EINTR) {
  }
  // errno is saved before close, which could overwrite it.
  int code = errno;
  ::close(fd);
  if (done != 0) {
    throw Error(std::string("No se puede asegurar en el disco ") + what + quoted(path) + ": " +
                systemReason(static_cast<unsigned long>(code)));
  }
  fault::after();
}

}  // namespace

void syncFile(const std::string& path) {
  syncPath(path, O_RDONLY, "el archivo ");
}

void syncFolder(const std::string& path) {
  // An empty path means the current folder.
  syncPath(path.empty() ? "." : path, O_RDONLY | O_DIRECTORY, "la carpeta ");
}

void keepCopy(const std::string& from, const std::string& to) {
  fault::before("enlazar");
  // A hard link shares the file's data without copying it; if `to` already exists, the link fails
  // with EEXIST and throws.
  if (::link(from.c_str(), to.c_str()) == 0) {
    fault::after();
    return;
  }
  // EPERM, EOPNOTSUPP, EMLINK and EXDEV lead to the copy below; every other errno throws.
  if (errno != EPERM && errno != EOPNOTSUPP && errno != EMLINK && errno != EXDEV) {
    throw Error("No se puede guardar una copia de " + quoted(from) + " en " + quoted(to) + ": " +
                reason());
  }
  fault::after();
  // A disk without hard links: a copy under a passing name, flushed, then
  // named, so that `to` never holds part of the file.
  const std::string passing = to + "~";
  writeAll(passing, readAll(from));
  syncFile(passing);
  replace(passing, to);
}

void createFolder(const std::string& path) {
  fault::before("crear carpeta");
  // An entry already at that path is not an error.
  if (::mkdir(path.c_str(), 0777) != 0 && errno != EEXIST)
    throw Error("No se puede crear la carpeta " + quoted(path) + ": " + reason());
  fault::after();
}

std::vector<uint8_t> readAll(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0)
    throw Error("No se puede leer el archivo " + quoted(path) + ": " + reason());
  std::vector<uint8_t> bytes;
  // Reads up to 64 KiB per call into a stack buffer; interrupted reads are retried, and the reason
  // is taken before close.
  uint8_t buffer[65536];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR)
        continue;
      std::string why = reason();
      ::close(fd);
      throw Error("No se puede leer el archivo " + quoted(path) + ": " + why);
    }
    if (n == 0)
      break;
    bytes.insert(bytes.end(), buffer, buffer + n);
  }
  ::close(fd);
  return bytes;
}

void writeAll(const std::string& path, const std::vector<uint8_t>& bytes) {
  fault::before("escribir");
  // Creates or truncates the file. The loop handles short writes, and a failing close still throws
  // because close can report a deferred write error.
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0)
    throw Error("No se puede escribir el archivo " + quoted(path) + ": " + reason());
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR)
        continue;
      std::string why = reason();
      ::close(fd);
      throw Error("No se puede escribir el archivo " + quoted(path) + ": " + why);
    }
    done += static_cast<size_t>(n);
  }
  if (::close(fd) != 0) {
    throw Error("No se puede escribir el archivo " + quoted(path) + ": " + reason());
  }
  fault::after();
}

// Opens or truncates the file at construction; a failure throws before the object exists, so the
// destructor never runs on a bad handle.
OutputFile::OutputFile(const std::string& path) : path_(path) {
  fault::before("escribir");
  handle_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (handle_ < 0)
    throw Error("No se puede escribir el archivo " + quoted(path) + ": " + reason());
}

OutputFile::~OutputFile() {
  // Closes silently when close() was never called, as on an exception path.
  if (open_)
    ::close(static_cast<int>(handle_));
}

void OutputFile::write(const uint8_t* bytes, size_t size) {
  size_t done = 0;
  while (done < size) {
    ssize_t n = ::write(static_cast<int>(handle_), bytes + done, size - done);
    if (n < 0) {
      if (errno == EINTR)
        continue;
      throw Error("No se puede escribir el archivo " + quoted(std::as_const(path_)) + ": " +
                  reason());
    }
    done += static_cast<size_t>(n);
  }
}

void OutputFile::close() {
  // Cleared before the close call so the destructor never closes the handle again, even if this
  // close throws.
  open_ = false;
  if (::close(static_cast<int>(handle_)) != 0)
    throw Error("No se puede escribir el archivo " + quoted(std::as_const(path_)) + ": " +
                reason());
  fault::after();
}

void replace(const std::string& from, const std::string& to) {
  fault::before("renombrar");
  // rename replaces an existing `to` in one step, so readers see either the old file or the new
  // one.
  if (::rename(from.c_str(), to.c_str()) != 0) {
    throw Error("No se puede reemplazar el archivo " + quoted(to) + " por " + quoted(from) + ": " +
                reason());
  }
  fault::after();
}

void moveFolder(const std::string& from, const std::string& to) {
  fault::before("renombrar carpeta");
  if (::rename(from.c_str(), to.c_str()) != 0) {
    throw Error("No se puede cambiar el nombre de la carpeta " + quoted(from) + " a " + quoted(to) +
                ": " + reason());
  }
  fault::after();
}

std::string makeUniqueFolder(const std::string& parent, const std::string& prefix) {
  fault::before("crear carpeta");
  std::random_device seed;
  std::mt19937_64 random(seed());
  // Tries up to 100 random 16-hex-digit suffixes. Only a name clash retries; any other mkdir error
  // stops at once and throws with its reason.
  for (int attempt = 0; attempt < 100; ++attempt) {
    char suffix[17];
    std::snprintf(suffix, sizeof suffix, "%016llx", static_cast<unsigned long long>(random()));
    std::string path = join(parent, prefix + suffix);
    if (::mkdir(path.c_str(), 0777) == 0) {
      fault::after();
      return path;
    }
    if (errno != EEXIST)
      break;
  }
  // After 100 clashes errno still holds EEXIST, so the message ends in "ya existe".
  throw Error("No se puede crear una carpeta en " + quoted(parent) + ": " + reason());
}

void removeTreeQuietly(const std::string& path) {
  if (fault::failsQuietly())
    return;
  std::error_code ignored;
  // Errors are collected in `ignored` and dropped, so a missing path is no error.
  std::filesystem::remove_all(path, ignored);
  fault::after();
}

std::vector<std::string> list(const std::string& folder) {
  std::vector<std::string> names;
  // A folder that cannot be opened gives an empty list; names come in readdir's order, without .
  // and ..
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (!dir)
    return names;
  while (dirent* entry = ::readdir(dir)) {
    std::string name = entry->d_name;
    if (name != "." && name != "..")
      names.push_back(name);
  }
  ::closedir(dir);
  return names;
}

std::string folderPart(const std::string& path) {
  size_t cut = path.find_last_of('/');
  // Keeps the trailing slash: "a/b/c.txt" gives "a/b/", and a path without a slash gives "".
  return cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
}

std::string namePart(const std::string& path) {
  // The rest after folderPart: "a/b/c.txt" gives "c.txt".
  return path.substr(folderPart(path).size());
}

}  // namespace tts::files
