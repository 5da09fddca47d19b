// File-system helpers on Windows (ANSI paths, Win32 calls).
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <utility>

#include "system/error.h"
#include "system/fault.h"
#include "system/files.h"
#include "system/files_system.h"
#include "system/messages.h"

namespace tts::files {

namespace {

// Takes the code as an argument, because GetLastError() must be read before another call replaces
// it.
std::string reason(DWORD code) {
  return systemReason(code);
}

void removeTreeNow(const std::string& path);

// Closes the handle when it leaves scope, also while an Error is being thrown.
// INVALID_HANDLE_VALUE, what a failed open gives, is skipped.
struct Handle {
  HANDLE h;
  ~Handle() {
    if (h != INVALID_HANDLE_VALUE)
      CloseHandle(h);
  }
};

}  // namespace

// Maps GetLastError() codes onto the shared reasons. Codes with no case here are worded by
// unknownSystemError() with their number.
std::string systemReason(unsigned long code) {
  using messages::Reason;
  switch (code) {
    case ERROR_FILE_NOT_FOUND:
      return messages::reasonText(Reason::Missing);
    case ERROR_PATH_NOT_FOUND:
      return messages::reasonText(Reason::FolderMissing);
    case ERROR_ACCESS_DENIED:
      return messages::reasonText(Reason::Denied);
    case ERROR_WRITE_PROTECT:
      return messages::reasonText(Reason::ReadOnlyDisk);
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return messages::reasonText(Reason::DiskFull);
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
      return messages::reasonText(Reason::InUse);
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
      return messages::reasonText(Reason::BadName);
    case ERROR_FILENAME_EXCED_RANGE:
    case ERROR_BUFFER_OVERFLOW:
      return messages::reasonText(Reason::NameTooLong);
    case ERROR_ALREADY_EXISTS:
    case ERROR_FILE_EXISTS:
      return messages::reasonText(Reason::Exists);
    case ERROR_DIR_NOT_EMPTY:
      return messages::reasonText(Reason::FolderNotEmpty);
    case ERROR_NOT_SAME_DEVICE:
      return messages::reasonText(Reason::OtherDisk);
    case ERROR_TOO_MANY_OPEN_FILES:
      return messages::reasonText(Reason::TooManyOpen);
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
      return messages::reasonText(Reason::NoMemory);
    case ERROR_NOT_READY:
      return messages::reasonText(Reason::DiskNotReady);
    case ERROR_CRC:
    case ERROR_READ_FAULT:
    case ERROR_WRITE_FAULT:
    case ERROR_IO_DEVICE:
      return messages::reasonText(Reason::DiskError);
    case ERROR_NETWORK_ACCESS_DENIED:
      return messages::reasonText(Reason::NetworkDenied);
    case ERROR_BAD_NETPATH:
    case ERROR_NETNAME_DELETED:
    case ERROR_UNEXP_NET_ERR:
      return messages::reasonText(Reason::NetworkFolderUnavailable);
    case ERROR_DIRECTORY:
      return messages::reasonText(Reason::BadFolderName);
    case ERROR_INVALID_PARAMETER:
      return messages::reasonText(Reason::BadOperation);
    default:
      return messages::unknownSystemError(static_cast<unsigned long>(code));
  }
}

// Paths on Windows are already ANSI text, so they go into messages as they are.
std::string pathForMessage(const std::string& path) {
  return path;
}

// Any existing entry without the directory attribute counts, devices and reparse points included.
bool exists(const std::string& path) {
  DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool isFolder(const std::string& path) {
  DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Windows file names ignore letter case, so the plain join already finds the entry.
std::string findEntry(const std::string& folder, const std::string& name) {
  return join(folder, name);
}

bool removeQuietly(const std::string& path) {
  if (fault::failsQuietly())
    return false;
  bool removed = DeleteFileA(path.c_str()) != 0;
  fault::after();
  return removed;
}

// GetLastError() is read at once, and only ERROR_FILE_NOT_FOUND is passed over, so a missing file
// is not an error.
void remove(const std::string& path) {
  fault::before("borrar");
  if (!DeleteFileA(path.c_str())) {
    DWORD code = GetLastError();
    if (code != ERROR_FILE_NOT_FOUND)
      throw Error(messages::fileNotRemoved(path, reason(code)));
  }
  fault::after();
}

Kind kindOf(const std::string& path) {
  DWORD attributes = GetFileAttributesA(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES)
    return Kind::None;
  // The reparse point test comes before the directory test, so a linked folder is Other, as
  // lstat() makes a link Other on POSIX.
  if (attributes & FILE_ATTRIBUTE_REPARSE_POINT)
    return Kind::Other;
  if (attributes & FILE_ATTRIBUTE_DIRECTORY)
    return Kind::Folder;
  if (attributes & FILE_ATTRIBUTE_DEVICE)
    return Kind::Other;
  return Kind::File;
}

// Both paths must exist and their texts must match ignoring letter case. This compares the names,
// not the files behind them.
bool sameFile(const std::string& a, const std::string& b) {
  // The paths the commit compares share their folder; Windows ignores the
  // letter case of names.
  return kindOf(a) != Kind::None && kindOf(b) != Kind::None && lstrcmpiA(a.c_str(), b.c_str()) == 0;
}

void syncFile(const std::string& path) {
  fault::before("sincronizar");
  // Opened for writing because FlushFileBuffers() needs write access. The share flags let other
  // openers keep the file open meanwhile.
  Handle file{CreateFileA(path.c_str(), GENERIC_WRITE,
                          FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                          OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)};
  if (file.h == INVALID_HANDLE_VALUE || !FlushFileBuffers(file.h)) {
    // GetLastError() is read in the throw expression, before the Handle destructor's CloseHandle()
    // runs.
    throw Error(messages::fileNotSynced(path, reason(GetLastError())));
  }
  fault::after();
}

// Still counts as a fault step, so a test armed on it fails or exits here as on other systems.
void syncFolder(const std::string&) {
  // Moves are made with MOVEFILE_WRITE_THROUGH: the folder is on the disk
  // when they return.
  fault::before("sincronizar");
  fault::after();
}

bool syncFolderQuietly(const std::string&) {
  // Written through, as for syncFolder().
  if (fault::failsQuietly())
    return false;
  fault::after();
  return true;
}

std::string fullPath(const std::string& path) {
  if (path.empty())
    return path;
  char full[MAX_PATH];
  // GetFullPathNameA returns the length written, or the size needed when the buffer is too small.
  // A result of MAX_PATH or more, like 0, leaves the path as it is.
  const DWORD size = GetFullPathNameA(path.c_str(), MAX_PATH, full, nullptr);
  if (size == 0 || size >= MAX_PATH)
    return path;
  return std::string(full, size);
}

InputFile::InputFile(const std::string& path) : path_(path) {
  // Others may read and write the file while it is open, but without FILE_SHARE_DELETE they cannot
  // delete or rename it.
  HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE)
    throw Error(messages::fileNotRead(path, reason(GetLastError())));
  handle_ = reinterpret_cast<intptr_t>(file);
}

InputFile::~InputFile() {
  CloseHandle(reinterpret_cast<HANDLE>(handle_));
}

size_t InputFile::read(uint8_t* into, size_t size) {
  size_t done = 0;
  while (done < size) {
    // ReadFile() takes a DWORD count, so each call asks for at most 1 GiB: a 3 GiB request takes
    // three calls.
    const DWORD wanted = static_cast<DWORD>(std::min<size_t>(size - done, 1u << 30));
    DWORD n = 0;
    if (!ReadFile(reinterpret_cast<HANDLE>(handle_), into + done, wanted, &n, nullptr))
      throw Error(messages::fileNotRead(path_, reason(GetLastError())));
    if (n == 0)
      break;
    done += n;
  }
  return done;
}

OutputFile::OutputFile(const std::string& path) : path_(path) {
  fault::before("escribir");
  // Share mode 0 keeps every other opener out until the file is closed. CREATE_ALWAYS creates the
  // file or empties an existing one, and the step begun here ends in close().
  HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    throw Error(messages::fileNotWritten(path, reason(GetLastError())));
  }
  handle_ = reinterpret_cast<intptr_t>(file);
}

OutputFile::~OutputFile() {
  if (open_)
    CloseHandle(reinterpret_cast<HANDLE>(handle_));
}

void OutputFile::write(const uint8_t* bytes, size_t size) {
  size_t done = 0;
  while (done < size) {
    DWORD n = 0;
    // Writes go in pieces of at most 1 MiB, each continuing after the bytes already written. 2.5
    // MiB takes calls of 1, 1 and 0.5 MiB.
    DWORD chunk = static_cast<DWORD>(std::min<size_t>(size - done, 1u << 20));
    if (!WriteFile(reinterpret_cast<HANDLE>(handle_), bytes + done, chunk, &n, nullptr)) {
      throw Error(messages::fileNotWritten(std::as_const(path_), reason(GetLastError())));
    }
    done += n;
  }
}

void OutputFile::close() {
  // Cleared first, so the destructor does not close the handle again even when CloseHandle() fails
  // and this throws.
  open_ = false;
  if (!CloseHandle(reinterpret_cast<HANDLE>(handle_))) {
    throw Error(messages::fileNotWritten(std::as_const(path_), reason(GetLastError())));
  }
  fault::after();
}

namespace {

// Depth first: each subfolder is emptied and removed before the RemoveDirectoryA() of its parent,
// which removes only empty folders. Every failure is ignored.
void removeTreeNow(const std::string& path) {
  for (const std::string& name : list(path)) {
    std::string child = join(path, name);
    if (isFolder(child)) {
      removeTreeNow(child);
    } else {
      // Clears attributes such as read-only, which would make DeleteFileA() fail.
      SetFileAttributesA(child.c_str(), FILE_ATTRIBUTE_NORMAL);
      DeleteFileA(child.c_str());
    }
  }
  RemoveDirectoryA(path.c_str());
}

}  // namespace

void removeTreeQuietly(const std::string& path) {
  if (fault::failsQuietly())
    return;
  removeTreeNow(path);
  fault::after();
}

std::vector<std::string> list(const std::string& folder) {
  std::vector<std::string> names;
  WIN32_FIND_DATAA data;
  // The pattern "<folder>\*" matches every entry. FindFirstFileA already returns the first one,
  // hence the do-while.
  HANDLE find = FindFirstFileA(join(folder.empty() ? "." : folder, "*").c_str(), &data);
  if (find == INVALID_HANDLE_VALUE)
    return names;
  do {
    std::string name = data.cFileName;
    if (name != "." && name != "..")
      names.push_back(name);
  } while (FindNextFileA(find, &data));
  FindClose(find);
  return names;
}

const char os::kSeparator = '\\';
// The colon is a separator so that a drive-relative path like "C:name" has folder part "C:".
const char os::kSeparators[] = "\\/:";

bool os::makeFolder(const std::string& path, unsigned long& error) {
  if (CreateDirectoryA(path.c_str(), nullptr))
    return true;
  error = GetLastError();
  return false;
}

bool os::alreadyExists(unsigned long error) {
  return error == ERROR_ALREADY_EXISTS;
}

bool os::link(const std::string& from, const std::string& to, unsigned long& error) {
  // CreateHardLinkA takes the new name first and the existing file second.
  if (CreateHardLinkA(to.c_str(), from.c_str(), nullptr))
    return true;
  error = GetLastError();
  return false;
}

// Every link failure counts as no links here, so on Windows addName() never throws for a failed
// link and keepCopy() writes the copy.
bool os::noLinksHere(unsigned long) {
  // Whatever stops a link (FAT, another disk, a network share) leaves the
  // copy to be written.
  return true;
}

bool os::rename(const std::string& from, const std::string& to, bool replacing,
                unsigned long& error) {
  // MOVEFILE_WRITE_THROUGH returns only once the move is on the disk, which is why syncFolder()
  // does nothing here. MOVEFILE_REPLACE_EXISTING is added only when replacing.
  const DWORD flags = MOVEFILE_WRITE_THROUGH | (replacing ? MOVEFILE_REPLACE_EXISTING : 0);
  if (MoveFileExA(from.c_str(), to.c_str(), flags))
    return true;
  error = GetLastError();
  return false;
}

}  // namespace tts::files
