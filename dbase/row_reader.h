// The records of an open table file, read from the file as they are needed
// rather than held whole: a window of consecutive records serves a pass in
// record order; a jump (a filtered table going from one matching record to
// the next) reads the small block of records around it into a cache of a few
// hundred blocks, so that the next teacher's classes in the same hours are
// read from memory; a table of up to 8 MiB of records is read whole at its
// first jump instead. The memory a table takes stays under that whatever its
// number of records.
//
// A pointer given by record() stays valid until the next call. Throws the
// table service's "No se puede leer" when the system cannot read the file,
// and "está dañada" when the file no longer holds a record its header counts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tts::dbase {

class TableFile;

class RowReader {
 public:
  // Reads `rows` records of `recordLength` bytes from `dataStart` of `file`,
  // whose header counts `declared` records; `label` names the table in
  // messages. Forgets what an earlier start read.
  void start(TableFile* file, uint64_t dataStart, uint32_t recordLength, size_t rows,
             uint32_t declared, std::string label);
  // Drops the file and the bytes read.
  void stop();

  // The record `row` (below `rows`).
  const uint8_t* record(size_t row) {
    if (row - first_ >= count_)
      fetch(row);
    return block_ + (row - first_) * recordLength_;
  }

 private:
  // Room for records read from the file. It is not cleared first: a read
  // fills what it uses (a table read whole would otherwise be written twice).
  struct Bytes {
    std::unique_ptr<uint8_t[]> data;
    size_t size = 0;
  };
  // A block of records read for jumps.
  struct Block {
    size_t first = static_cast<size_t>(-1);
    size_t count = 0;
    Bytes bytes;
  };

  void fetch(size_t row);
  void read(Bytes& into, size_t row, size_t count);
  void load(size_t row, size_t count);

  TableFile* file_ = nullptr;
  uint64_t dataStart_ = 0;
  uint32_t recordLength_ = 0;
  size_t rows_ = 0;
  uint32_t declared_ = 0;
  std::string label_;
  Bytes window_;
  size_t first_ = 0;  // the first record in the window
  size_t count_ = 0;  // records in the window
  std::vector<Block> blocks_;
  size_t blockRows_ = 1;            // records in a block
  const uint8_t* block_ = nullptr;  // the window when it is a block
};

}  // namespace tts::dbase
