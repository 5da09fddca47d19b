/*
 * Keeps, for each distinct old code, a chain of its rows in table order, and take() walks that
 * chain so the n-th request for a code gets its n-th row.
 */
#include "export/old_codes.h"

namespace tts::exporting {

void OldCodes::reserve(size_t rows) {
  codes_.reserve(rows);
  next_.reserve(rows);
}

void OldCodes::add(std::string_view code) {
  const auto row = static_cast<uint32_t>(next_.size());
  next_.push_back(kNone);
  const auto [entry, added] = codes_.insert(code);
  if (added) {
    last_.push_back(row);
    waiting_.push_back(row);
    return;
  }
  // A repeated code is linked after its last row so far, so code A at rows 0 and 3 gives next_[0]
  // = 3.
  next_[last_[entry]] = row;
  last_[entry] = row;
}

void OldCodes::skip(size_t rows) {
  next_.resize(next_.size() + rows, kNone);
}

std::optional<size_t> OldCodes::take(std::string_view code) {
  const std::optional<uint32_t> entry = codes_.find(code);
  if (!entry)
    return std::nullopt;
  uint32_t& waiting = waiting_[*entry];
  if (waiting == kNone)
    return std::nullopt;
  const uint32_t row = waiting;
  waiting = next_[row];
  return row;
}

}  // namespace tts::exporting
