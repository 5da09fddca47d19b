// The file of an open table, held for as long as the table is open, with the
// engine's sharing rules: an exclusive open keeps every other open of the file
// out (Windows: share mode 0; elsewhere flock LOCK_EX, which a shared open's
// LOCK_SH respects, after making sure no other process holds an fcntl lock on
// the file or has it open at all), a shared open admits other shared opens. One
// implementation per platform (table_file_posix.cpp, table_file_win.cpp).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "dbase/fields.h"

namespace tts::dbase {

class TableFile {
 public:
  // Opens an existing table file; a shared open that may not write falls back
  // to reading only. Throws "No se encuentra la tabla", "está en uso" or the
  // reason it cannot be opened.
  TableFile(const std::string& path, Access access);
  // Creates the file, or empties an existing one, under an exclusive hold.
  // Throws "está en uso" or the reason it cannot be created.
  explicit TableFile(const std::string& path);
  ~TableFile();
  TableFile(const TableFile&) = delete;
  TableFile& operator=(const TableFile&) = delete;

  // The file's size in bytes now.
  uint64_t size();
  // Reads up to `size` bytes at `offset` into `data`; returns how many were
  // there (fewer only at the end of the file). Throws "No se puede leer".
  size_t read(uint64_t offset, uint8_t* data, size_t size);
  // Writes bytes at an offset; throws "No se puede escribir la tabla".
  void write(uint64_t offset, const uint8_t* data, size_t size);
  // Cuts the file to `size` bytes.
  void truncate(uint64_t size);
  // Gives the file up, releasing the hold; throws when the system reports
  // that written bytes could not be kept.
  void close();
  // False when the file was opened for reading only.
  bool writable() const { return writable_; }

 private:
  std::string label_;  // the path as it goes into messages
  intptr_t handle_;
  bool writable_ = true;
};

}  // namespace tts::dbase
