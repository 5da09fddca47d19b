#include "export/old_codes.h"

#include <functional>

namespace tts::exporting {

size_t OldCodes::slotOf(std::string_view wanted, size_t hash) const {
  const size_t mask = slots_.size() - 1;
  for (size_t slot = hash & mask;; slot = (slot + 1) & mask) {
    const uint32_t held = slots_[slot];
    if (held == 0 || code(held - 1) == wanted)
      return slot;
  }
}

void OldCodes::grow() {
  std::vector<uint32_t> old;
  old.swap(slots_);
  slots_.assign(old.empty() ? 64 : old.size() * 2, 0);
  const size_t mask = slots_.size() - 1;
  for (const uint32_t held : old) {
    if (held == 0)
      continue;
    size_t slot = std::hash<std::string_view>()(code(held - 1)) & mask;
    while (slots_[slot] != 0)
      slot = (slot + 1) & mask;
    slots_[slot] = held;
  }
}

void OldCodes::add(std::string_view text) {
  const auto row = static_cast<uint32_t>(next_.size());
  chars_ += text;
  begins_.push_back(static_cast<uint32_t>(chars_.size()));
  next_.push_back(kNone);
  last_.push_back(kNone);
  waiting_.push_back(kNone);
  // At most half full.
  if ((codes_ + 1) * 2 > slots_.size())
    grow();
  const size_t slot = slotOf(text, std::hash<std::string_view>()(text));
  if (slots_[slot] == 0) {
    slots_[slot] = row + 1;
    last_[row] = row;
    waiting_[row] = row;
    ++codes_;
    return;
  }
  const uint32_t first = slots_[slot] - 1;
  next_[last_[first]] = row;
  last_[first] = row;
}

std::optional<size_t> OldCodes::take(std::string_view wanted) {
  if (slots_.empty())
    return std::nullopt;
  const uint32_t held = slots_[slotOf(wanted, std::hash<std::string_view>()(wanted))];
  if (held == 0)
    return std::nullopt;
  uint32_t& waiting = waiting_[held - 1];
  if (waiting == kNone)
    return std::nullopt;
  const uint32_t row = waiting;
  waiting = next_[row];
  return row;
}

}  // namespace tts::exporting
