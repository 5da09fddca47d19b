// The codes of the replaced table's rows in a comparison, for matching the
// new table's rows to them: the n-th new row of a code takes the n-th old
// row of that code, in table order. Each code is kept once (a TextTable),
// with a chain from each row to the next of its code: a few words a row
// beyond the codes' texts, and no allocation per probe.
// Nothing here throws but the allocator.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "system/text_table.h"

namespace tts::exporting {

class OldCodes {
 public:
  // The code of the next old row (rows are numbered from 0 as they come).
  void add(std::string_view code);
  // The next `rows` old rows, matched already: they take a number each, and
  // no code.
  void skip(size_t rows);
  size_t size() const { return next_.size(); }
  // Room for `rows` rows, so that adding them does not grow the table.
  void reserve(size_t rows);

  // The first row of `code` not taken yet, now taken; nothing when none is
  // left.
  std::optional<size_t> take(std::string_view code);

 private:
  static constexpr uint32_t kNone = UINT32_MAX;
  TextTable codes_;                // each code once
  std::vector<uint32_t> next_;     // at each row: the next row of its code, or kNone
  std::vector<uint32_t> last_;     // at each code: its last row so far
  std::vector<uint32_t> waiting_;  // at each code: its first row not taken, or kNone
};

}  // namespace tts::exporting
