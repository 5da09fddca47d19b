#include "dbase/row_reader.h"

#include <algorithm>

#include "dbase/messages.h"
#include "dbase/table_file.h"
#include "system/error.h"

namespace tts::dbase {
namespace {

// The bytes a pass in record order reads at once.
constexpr size_t kWindowBytes = 64 * 1024;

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
}

void RowReader::stop() {
  file_ = nullptr;
  rows_ = 0;
  count_ = 0;
  std::vector<uint8_t>().swap(window_);
}

void RowReader::fetch(size_t row) {
  // The record after the window, or the first of the table, starts a pass in
  // order: a window of them. Any other is a jump: that record alone.
  const bool inOrder = row == first_ + count_ || row == 0;
  const size_t many = std::max<size_t>(kWindowBytes / recordLength_, 1);
  load(row, inOrder ? std::min(many, rows_ - row) : 1);
}

void RowReader::load(size_t row, size_t count) {
  const size_t bytes = count * recordLength_;
  if (window_.size() < bytes)
    window_.resize(bytes);
  count_ = 0;
  const size_t got =
      file_->read(dataStart_ + static_cast<uint64_t>(row) * recordLength_, window_.data(), bytes);
  if (got < bytes) {
    // Cut short since it was opened: as a file that never held them.
    const uint64_t available = row + got / recordLength_;
    throw Error(messages::damaged(label_, messages::damage::fewerRecords(declared_, available)));
  }
  first_ = row;
  count_ = count;
}

}  // namespace tts::dbase
