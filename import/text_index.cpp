#include "import/text_index.h"

#include <functional>

namespace tts {
namespace {

size_t hashOf(std::string_view text) {
  return std::hash<std::string_view>{}(text);
}

}  // namespace

size_t TextIndex::slotOf(std::string_view key, size_t hash) const {
  const size_t mask = slots_.size() - 1;
  for (size_t slot = hash & mask;; slot = (slot + 1) & mask) {
    const uint32_t at = slots_[slot];
    if (at == 0)
      return slot;
    const Entry& e = entries_[at - 1];
    if (std::string_view(text_).substr(e.key, e.keySize) == key)
      return slot;
  }
}

uint32_t TextIndex::keep(std::string_view text) {
  const auto at = static_cast<uint32_t>(text_.size());
  text_.append(text);
  return at;
}

void TextIndex::grow() {
  std::vector<uint32_t> slots(slots_.empty() ? 64 : 2 * slots_.size(), 0);
  const size_t mask = slots.size() - 1;
  for (size_t i = 0; i < entries_.size(); ++i) {
    const Entry& e = entries_[i];
    size_t slot = hashOf(std::string_view(text_).substr(e.key, e.keySize)) & mask;
    while (slots[slot] != 0)
      slot = (slot + 1) & mask;
    slots[slot] = static_cast<uint32_t>(i + 1);
  }
  slots_ = std::move(slots);
}

size_t TextIndex::entry(std::string_view key) {
  // At most half the slots in use: probes stay short.
  if (2 * (entries_.size() + 1) > slots_.size())
    grow();
  const size_t slot = slotOf(key, hashOf(key));
  if (slots_[slot] != 0)
    return slots_[slot] - 1;
  Entry e;
  e.key = keep(key);
  e.keySize = static_cast<uint32_t>(key.size());
  e.value = static_cast<uint32_t>(text_.size());
  entries_.push_back(e);
  slots_[slot] = static_cast<uint32_t>(entries_.size());
  return entries_.size() - 1;
}

void TextIndex::addFirst(std::string_view key, std::string_view value) {
  const size_t before = entries_.size();
  const size_t at = entry(key);
  if (at == before)
    setValue(at, value);
}

std::optional<std::string_view> TextIndex::find(std::string_view key) const {
  if (slots_.empty())
    return std::nullopt;
  const uint32_t at = slots_[slotOf(key, hashOf(key))];
  if (at == 0)
    return std::nullopt;
  return value(at - 1);
}

std::string_view TextIndex::value(size_t entry) const {
  const Entry& e = entries_[entry];
  return std::string_view(text_).substr(e.value, e.valueSize);
}

void TextIndex::setValue(size_t entry, std::string_view value) {
  Entry& e = entries_[entry];
  // A value no longer than the one kept takes its place; a longer one goes
  // to the end.
  if (value.size() <= e.valueSize) {
    text_.replace(e.value, value.size(), value);
  } else {
    e.value = keep(value);
  }
  e.valueSize = static_cast<uint32_t>(value.size());
}

void TextIndex::shrink() {
  text_.shrink_to_fit();
  entries_.shrink_to_fit();
}

}  // namespace tts
