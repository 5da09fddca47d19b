#include "import/text_index.h"

#include <cstring>

namespace tts {
namespace {

// A hash of the key, its bits well mixed (the table takes the low bits for
// the slot and the high ones as the slot's tag). Keys are short codes: eight
// bytes a step, the rest byte by byte; inline, where the library's hash was a
// call for each probe.
uint64_t hashOf(std::string_view text) {
  uint64_t hash = 0x9E3779B97F4A7C15u ^ text.size();
  const char* at = text.data();
  size_t left = text.size();
  for (; left >= 8; left -= 8, at += 8) {
    uint64_t word;
    std::memcpy(&word, at, 8);
    hash = (hash ^ word) * 0xFF51AFD7ED558CCDu;
    hash ^= hash >> 32;
  }
  uint64_t last = 0;
  for (size_t i = 0; i < left; ++i)
    last |= uint64_t{static_cast<unsigned char>(at[i])} << (8 * i);
  hash = (hash ^ last) * 0xC4CEB9FE1A85EC53u;
  return hash ^ (hash >> 29);
}

// The slot's tag of a hash: never 0, which marks an empty slot.
uint32_t tagOf(uint64_t hash) {
  return static_cast<uint32_t>(hash >> 32) | 1u;
}

}  // namespace

size_t TextIndex::slotOf(std::string_view key, uint64_t hash) const {
  const size_t mask = slots_.size() - 1;
  const uint32_t tag = tagOf(hash);
  for (size_t slot = static_cast<size_t>(hash & mask);; slot = (slot + 1) & mask) {
    const Slot& s = slots_[slot];
    if (s.tag == 0)
      return slot;
    if (s.tag == tag && s.keySize == key.size() &&
        std::memcmp(text_.data() + s.key, key.data(), key.size()) == 0)
      return slot;
  }
}

uint32_t TextIndex::keep(std::string_view text) {
  const auto at = static_cast<uint32_t>(text_.size());
  text_.append(text);
  return at;
}

void TextIndex::grow(size_t size) {
  std::vector<Slot> slots(size);
  const size_t mask = size - 1;
  for (const Slot& s : slots_) {
    if (s.tag == 0)
      continue;
    size_t slot =
        static_cast<size_t>(hashOf(std::string_view(text_).substr(s.key, s.keySize)) & mask);
    while (slots[slot].tag != 0)
      slot = (slot + 1) & mask;
    slots[slot] = s;
  }
  slots_ = std::move(slots);
}

void TextIndex::reserve(size_t keys) {
  size_t size = slots_.empty() ? 64 : slots_.size();
  while (size < 2 * keys)
    size *= 2;
  if (size > slots_.size())
    grow(size);
}

size_t TextIndex::entry(std::string_view key) {
  // At most half the slots in use: probes stay short.
  if (2 * (count_ + 1) > slots_.size())
    grow(slots_.empty() ? 64 : 2 * slots_.size());
  const uint64_t hash = hashOf(key);
  const size_t slot = slotOf(key, hash);
  Slot& s = slots_[slot];
  if (s.tag != 0)
    return slot;
  s.tag = tagOf(hash);
  s.key = keep(key);
  s.keySize = static_cast<uint32_t>(key.size());
  s.value = static_cast<uint32_t>(text_.size());
  ++count_;
  return slot;
}

void TextIndex::addFirst(std::string_view key, std::string_view value) {
  const size_t before = count_;
  const size_t at = entry(key);
  if (count_ != before)
    setValue(at, value);
}

std::optional<std::string_view> TextIndex::find(std::string_view key) const {
  if (slots_.empty())
    return std::nullopt;
  const size_t slot = slotOf(key, hashOf(key));
  if (slots_[slot].tag == 0)
    return std::nullopt;
  return value(slot);
}

std::string_view TextIndex::value(size_t entry) const {
  const Slot& s = slots_[entry];
  return std::string_view(text_).substr(s.value, s.valueSize);
}

void TextIndex::setValue(size_t entry, std::string_view value) {
  Slot& s = slots_[entry];
  // A value no longer than the one kept takes its place; a longer one goes
  // to the end (right after its key when the key was the last text added).
  if (value.size() <= s.valueSize) {
    text_.replace(s.value, value.size(), value);
  } else {
    s.value = keep(value);
  }
  s.valueSize = static_cast<uint32_t>(value.size()) & 0x7FFFFFFFu;
}

void TextIndex::shrink() {
  text_.shrink_to_fit();
}

}  // namespace tts
