// The codes of the replaced table's rows in a comparison, for matching the
// new table's rows to them: the n-th new row of a code takes the n-th old
// row of that code, in table order. Kept in one buffer of texts, a hash table
// of 32-bit row numbers and a chain from each row to the next of its code: a
// few words a row beyond the codes' texts, and no allocation per probe.
// Nothing here throws but the allocator.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tts::exporting {

class OldCodes {
 public:
  // The code of the next old row (rows are numbered from 0 as they come).
  void add(std::string_view code);
  size_t size() const { return next_.size(); }

  // The first row of `code` not taken yet, now taken; nothing when none is
  // left.
  std::optional<size_t> take(std::string_view code);

 private:
  std::string_view code(uint32_t row) const {
    return std::string_view(chars_).substr(begins_[row], begins_[row + 1] - begins_[row]);
  }
  // The slot of `code`: the one holding its first row, or the empty one where
  // it would go.
  size_t slotOf(std::string_view code, size_t hash) const;
  void grow();

  static constexpr uint32_t kNone = UINT32_MAX;
  std::string chars_;
  std::vector<uint32_t> begins_{0};  // of each row's code in chars_, and the end
  std::vector<uint32_t> next_;       // the next row of the same code, or kNone
  std::vector<uint32_t> last_;       // at the first row of a code: its last row so far
  std::vector<uint32_t> waiting_;    // at the first row of a code: its first row not taken
  std::vector<uint32_t> slots_;      // first row of a code + 1; 0 for an empty slot
  size_t codes_ = 0;
};

}  // namespace tts::exporting
