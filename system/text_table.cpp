#include "system/text_table.h"

namespace tts {

void TextTable::grow(size_t size) {
  std::vector<uint64_t> slots(size, 0);
  const size_t mask = size - 1;
  for (const uint64_t s : slots_) {
    if (s == 0)
      continue;
    size_t slot = static_cast<size_t>(textHash(text(static_cast<uint32_t>(s) - 1)) & mask);
    while (slots[slot] != 0)
      slot = (slot + 1) & mask;
    slots[slot] = s;
  }
  slots_ = std::move(slots);
}

void TextTable::reserve(size_t texts) {
  size_t size = slots_.empty() ? 64 : slots_.size();
  while (size < 2 * texts)
    size *= 2;
  if (size > slots_.size())
    grow(size);
  begins_.reserve(texts + 1);
}

std::pair<uint32_t, bool> TextTable::insert(std::string_view wanted) {
  // At most half the slots in use: probes stay short.
  if (2 * (size() + 1) > slots_.size())
    grow(slots_.empty() ? 64 : 2 * slots_.size());
  const uint64_t hash = textHash(wanted);
  const size_t slot = slotOf(wanted, hash);
  if (slots_[slot] != 0)
    return {static_cast<uint32_t>(slots_[slot]) - 1, false};
  const auto entry = static_cast<uint32_t>(size());
  chars_ += wanted;
  begins_.push_back(static_cast<uint32_t>(chars_.size()));
  slots_[slot] = (hash & kTagBits) | (uint64_t{entry} + 1);
  return {entry, true};
}

}  // namespace tts
