#include "dbase/row_reader.h"

#include <algorithm>

#include "dbase/messages.h"
#include "dbase/table_file.h"
#include "system/error.h"

namespace tts::dbase {
namespace {

// The bytes a pass in record order reads at once.
constexpr size_t kWindowBytes = 64 * 1024;
// A block read for a jump, and how many blocks are kept.
constexpr size_t kBlockBytes = 4 * 1024;
constexpr size_t kBlocks = 512;
// A table whose records take no more than this is read whole at its first
// jump: one read instead of one per block, for tables of a school.
constexpr size_t kWholeBytes = 8 * 1024 * 1024;

}  // namespace

void RowReader::start(TableFile* file, uint64_t dataStart, uint32_t recordLength, size_t rows,
                      uint32_t declared, std::string label) {
  file_ = file;
  dataStart_ = dataStart;
  recordLength_ = recordLength;
  rows_ = rows;
  declared_ = declared;
  label_ = std::move(label);
  first_ = 0;
  count_ = 0;
  block_ = window_.data.get();
  blockRows_ = std::max<size_t>(kBlockBytes / recordLength_, 1);
  blocks_.clear();
}

void RowReader::stop() {
  file_ = nullptr;
  rows_ = 0;
  count_ = 0;
  block_ = nullptr;
  window_ = Bytes();
  std::vector<Block>().swap(blocks_);
}

void RowReader::fetch(size_t row) {
  // The record after the window, or the first of the table, starts a pass in
  // order: a window of them. Any other is a jump: the block holding it.
  if (row == first_ + count_ || row == 0) {
    const size_t many = std::max<size_t>(kWindowBytes / recordLength_, 1);
    load(row, std::min(many, rows_ - row));
    return;
  }
  if (rows_ * recordLength_ <= kWholeBytes) {
    load(0, rows_);
    return;
  }
  if (blocks_.empty())
    blocks_.resize(kBlocks);
  const size_t number = row / blockRows_;
  Block& block = blocks_[number % kBlocks];
  if (block.first != number * blockRows_) {
    count_ = 0;  // the window may be this block's old bytes
    block.first = static_cast<size_t>(-1);
    const size_t first = number * blockRows_;
    const size_t count = std::min(blockRows_, rows_ - first);
    read(block.bytes, first, count);
    block.first = first;
    block.count = count;
  }
  first_ = block.first;
  count_ = block.count;
  block_ = block.bytes.data.get();
}

void RowReader::load(size_t row, size_t count) {
  count_ = 0;
  read(window_, row, count);
  first_ = row;
  count_ = count;
  block_ = window_.data.get();
}

void RowReader::read(Bytes& into, size_t row, size_t count) {
  const size_t bytes = count * recordLength_;
  if (into.size < bytes) {
    into.data.reset(new uint8_t[bytes]);
    into.size = bytes;
  }
  const size_t got =
      file_->read(dataStart_ + static_cast<uint64_t>(row) * recordLength_, into.data.get(), bytes);
  if (got < bytes) {
    // Cut short since it was opened: as a file that never held them.
    const uint64_t available = row + got / recordLength_;
    throw Error(messages::damaged(label_, messages::damage::fewerRecords(declared_, available)));
  }
}

}  // namespace tts::dbase
