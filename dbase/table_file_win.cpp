// Table files on Windows: CreateFile share modes keep the engine's rules.
#include <windows.h>

#include <cstdio>

#include "dbase/messages.h"
#include "dbase/table_file.h"
#include "system/error.h"
#include "system/files.h"

namespace tts::dbase {

namespace {

// Turns the stored integer back into the HANDLE that every Windows call here takes.
HANDLE handleOf(intptr_t handle) {
  return reinterpret_cast<HANDLE>(handle);
}

// The closed marker is INVALID_HANDLE_VALUE, the value CreateFileA returns on failure; the
// destructor and close() compare handle_ against it before calling CloseHandle.
intptr_t closedHandle() {
  return reinterpret_cast<intptr_t>(INVALID_HANDLE_VALUE);
}

std::string reason(DWORD code) {
  return files::systemReason(static_cast<unsigned long>(code));
}

// A sharing violation comes from another open's share mode, a lock violation from a lock on the
// file; both are reported as the table being in use.
bool heldByOther(DWORD code) {
  return code == ERROR_SHARING_VIOLATION || code == ERROR_LOCK_VIOLATION;
}

}  // namespace

TableFile::TableFile(const std::string& path, Access access)
    : label_(files::pathForMessage(path)), handle_(closedHandle()) {
  // Share mode 0 refuses every other open for as long as this handle lives; a shared open admits
  // other readers and writers.
  const DWORD share = access == Access::Exclusive ? 0 : FILE_SHARE_READ | FILE_SHARE_WRITE;
  HANDLE h = CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, share, nullptr, OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  // Only a shared open falls back: access denied for read-write is retried for reading only, while
  // an exclusive open reports the refusal.
  if (h == INVALID_HANDLE_VALUE && access == Access::Shared &&
      GetLastError() == ERROR_ACCESS_DENIED) {
    h = CreateFileA(path.c_str(), GENERIC_READ, share, nullptr, OPEN_EXISTING,
                    FILE_ATTRIBUTE_NORMAL, nullptr);
    writable_ = false;
  }
  if (h == INVALID_HANDLE_VALUE) {
    DWORD code = GetLastError();
    if (code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND) {
      throw Error(messages::missing(label_));
    }
    if (heldByOther(code))
      throw Error(messages::inUse(label_));
    throw Error(messages::cannotOpen(label_, reason(code)));
  }
  handle_ = reinterpret_cast<intptr_t>(h);
}

TableFile::TableFile(const std::string& path)
    : label_(files::pathForMessage(path)), handle_(closedHandle()) {
  // CREATE_ALWAYS makes a new file or empties an existing one, under share mode 0, so a file
  // another program holds open ends in "in use".
  HANDLE h = CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    DWORD code = GetLastError();
    if (heldByOther(code))
      throw Error(messages::inUse(label_));
    throw Error(messages::cannotCreate(label_, reason(code)));
  }
  handle_ = reinterpret_cast<intptr_t>(h);
}

TableFile::~TableFile() {
  if (handle_ != closedHandle())
    CloseHandle(handleOf(handle_));
}

uint64_t TableFile::size() {
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(handleOf(handle_), &size))
    throw Error(messages::cannotRead(label_, reason(GetLastError())));
  return static_cast<uint64_t>(size.QuadPart);
}

size_t TableFile::read(uint64_t offset, uint8_t* data, size_t size) {
  HANDLE h = handleOf(handle_);
  size_t done = 0;
  while (done < size) {
    const uint64_t at64 = offset + done;
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(at64);
    at.OffsetHigh = static_cast<DWORD>(at64 >> 32);
    // Each call passes its offset in OVERLAPPED and at most 1 << 24 bytes (16 MiB) so the count
    // fits a DWORD; a 40 MiB read goes as 16, 16 and 8 MiB.
    DWORD chunk = static_cast<DWORD>(size - done < (1u << 24) ? size - done : (1u << 24));
    DWORD n = 0;
    if (!ReadFile(h, data + done, chunk, &n, &at)) {
      DWORD code = GetLastError();
      // Reading at or past the end returns the bytes read so far instead of throwing.
      if (code == ERROR_HANDLE_EOF)
        break;
      throw Error(messages::cannotRead(label_, reason(code)));
    }
    if (n == 0)
      break;  // the end of the file
    done += n;
  }
  return done;
}

void TableFile::write(uint64_t offset, const uint8_t* data, size_t size) {
  HANDLE h = handleOf(handle_);
  size_t done = 0;
  while (done < size) {
    OVERLAPPED at{};
    uint64_t position = offset + done;
    at.Offset = static_cast<DWORD>(position);
    at.OffsetHigh = static_cast<DWORD>(position >> 32);
    DWORD chunk = static_cast<DWORD>(size - done < (1u << 24) ? size - done : (1u << 24));
    DWORD n = 0;
    if (!WriteFile(h, data + done, chunk, &n, &at)) {
      throw Error(messages::cannotWrite(label_, reason(GetLastError())));
    }
    // A partial write advances by what was written and the loop writes the rest at the next
    // offset.
    done += n;
  }
}

void TableFile::truncate(uint64_t size) {
  HANDLE h = handleOf(handle_);
  LARGE_INTEGER position{};
  position.QuadPart = static_cast<LONGLONG>(size);
  // Setting the file pointer then SetEndOfFile cuts or lengthens the file there; reads and writes
  // pass their own offsets, so the moved pointer does not affect them.
  if (!SetFilePointerEx(h, position, nullptr, FILE_BEGIN) || !SetEndOfFile(h)) {
    throw Error(messages::cannotWrite(label_, reason(GetLastError())));
  }
}

void TableFile::close() {
  if (handle_ == closedHandle())
    return;
  HANDLE h = handleOf(handle_);
  // handle_ is marked closed before CloseHandle, so after a failing close the destructor does not
  // close the handle again.
  handle_ = closedHandle();
  if (!CloseHandle(h))
    throw Error(messages::cannotWrite(label_, reason(GetLastError())));
}

}  // namespace tts::dbase
