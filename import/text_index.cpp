#include "import/text_index.h"

#include <cstring>

#include "system/text_table.h"

namespace tts {
namespace {

// A slot: the high half of the key's hash, and the record's place + 1.
uint64_t slotValue(uint64_t hash, size_t record) {
  return (hash & 0xFFFFFFFF00000000u) | (static_cast<uint64_t>(record) + 1);
}

}  // namespace

size_t TextIndex::recordOf(size_t entry) const {
  return static_cast<size_t>(slots_[entry] & 0xFFFFFFFFu) - 1;
}

TextIndex::Head TextIndex::head(size_t record) const {
  Head h;
  std::memcpy(&h, text_.data() + record, sizeof h);
  return h;
}

void TextIndex::setHead(size_t record, Head h) {
  std::memcpy(text_.data() + record, &h, sizeof h);
}

size_t TextIndex::slotOf(std::string_view key, uint64_t hash) const {
  const size_t mask = slots_.size() - 1;
  const uint64_t tag = hash & 0xFFFFFFFF00000000u;
  for (size_t slot = static_cast<size_t>(hash & mask);; slot = (slot + 1) & mask) {
    const uint64_t s = slots_[slot];
    if (s == 0)
      return slot;
    if ((s & 0xFFFFFFFF00000000u) != tag)
      continue;
    const size_t record = static_cast<size_t>(s & 0xFFFFFFFFu) - 1;
    if (head(record).keySize == key.size() &&
        std::memcmp(text_.data() + record + sizeof(Head), key.data(), key.size()) == 0)
      return slot;
  }
}

void TextIndex::grow(size_t size) {
  std::vector<uint64_t> slots(size, 0);
  const size_t mask = size - 1;
  for (const uint64_t s : slots_) {
    if (s == 0)
      continue;
    const size_t record = static_cast<size_t>(s & 0xFFFFFFFFu) - 1;
    size_t slot = static_cast<size_t>(
        textHash(std::string_view(text_).substr(record + sizeof(Head), head(record).keySize)) &
        mask);
    while (slots[slot] != 0)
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
  const uint64_t hash = textHash(key);
  const size_t slot = slotOf(key, hash);
  if (slots_[slot] != 0)
    return slot;
  const size_t record = text_.size();
  const Head h{static_cast<uint32_t>(key.size()), 0};
  text_.append(reinterpret_cast<const char*>(&h), sizeof h);
  text_.append(key);
  slots_[slot] = slotValue(hash, record);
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
  const size_t slot = slotOf(key, textHash(key));
  if (slots_[slot] == 0)
    return std::nullopt;
  return value(slot);
}

std::string_view TextIndex::value(size_t entry) const {
  const size_t record = recordOf(entry);
  const Head h = head(record);
  return std::string_view(text_).substr(record + sizeof(Head) + h.keySize, h.valueSize & ~kMark);
}

void TextIndex::setValue(size_t entry, std::string_view value) {
  size_t record = recordOf(entry);
  Head h = head(record);
  const size_t end = record + sizeof(Head) + h.keySize + (h.valueSize & ~kMark);
  if (value.size() > (h.valueSize & ~kMark) && end != text_.size()) {
    // No room where it is: the record moves to the end, the key with it.
    const std::string key = text_.substr(record + sizeof(Head), h.keySize);
    record = text_.size();
    text_.append(reinterpret_cast<const char*>(&h), sizeof h);
    text_.append(key);
    slots_[entry] = (slots_[entry] & 0xFFFFFFFF00000000u) | (static_cast<uint64_t>(record) + 1);
  }
  const size_t at = record + sizeof(Head) + h.keySize;
  if (at + value.size() > text_.size())
    text_.resize(at + value.size());
  text_.replace(at, value.size(), value);
  h.valueSize = (h.valueSize & kMark) | static_cast<uint32_t>(value.size());
  setHead(record, h);
}

bool TextIndex::marked(size_t entry) const {
  return (head(recordOf(entry)).valueSize & kMark) != 0;
}

void TextIndex::mark(size_t entry) {
  const size_t record = recordOf(entry);
  Head h = head(record);
  h.valueSize |= kMark;
  setHead(record, h);
}

void TextIndex::shrink() {
  text_.shrink_to_fit();
}

}  // namespace tts
