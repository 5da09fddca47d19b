/*
 * Stores each entry as one record in text_: a Head, the key bytes, then the value bytes. The slots
 * keep each record's byte offset and compare keys through keyOf. entry() appends a new record with
 * an empty value, and setValue() then writes the value in place. When a longer value does not fit,
 * setValue() copies the record to the end of the buffer and repoints its slot. Heads are read and
 * written with memcpy because a record can start at any byte offset, so a Head may be unaligned.
 */
#include "import/text_index.h"

#include <cstring>

#include "system/text_table.h"

namespace tts {

TextIndex::Head TextIndex::head(size_t record) const {
  Head h;
  std::memcpy(&h, text_.data() + record, sizeof h);
  return h;
}

void TextIndex::setHead(size_t record, Head h) {
  std::memcpy(text_.data() + record, &h, sizeof h);
}

void TextIndex::reserve(size_t keys) {
  slots_.reserve(keys, keyOf());
}

size_t TextIndex::entry(std::string_view key) {
  // Grows before probing, so the slot that find returns is the one that set then fills.
  if (slots_.full(count_))
    slots_.grow(keyOf());
  const uint64_t hash = textHash(key);
  const size_t slot = slots_.find(key, hash, keyOf());
  if (slots_.used(slot))
    return slot;
  const size_t record = text_.size();
  // A new record has a value size of zero with the mark off, so its value reads empty until
  // setValue.
  const Head h{static_cast<uint32_t>(key.size()), 0};
  text_.append(reinterpret_cast<const char*>(&h), sizeof h);
  text_.append(key);
  slots_.set(slot, hash, static_cast<uint32_t>(record));
  ++count_;
  return slot;
}

void TextIndex::addFirst(std::string_view key, std::string_view value) {
  // count_ changes only when entry() made a new record, so a duplicate key keeps the first value:
  // adding ("A","x") and then ("A","y") leaves "x".
  const size_t before = count_;
  const size_t at = entry(key);
  if (count_ != before)
    setValue(at, value);
}

std::optional<std::string_view> TextIndex::find(std::string_view key) const {
  // An index that was never reserved or filled has no slots to probe.
  if (slots_.empty())
    return std::nullopt;
  const size_t slot = slots_.find(key, textHash(key), keyOf());
  if (!slots_.used(slot))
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
  // A value that is shorter or equal overwrites in place and leaves its spare bytes unused. A
  // longer one fits only when the record ends the buffer. Otherwise, with an old value of 3 bytes
  // and a new one of 5, the whole record is copied to the end and the old bytes stay in the
  // buffer, referenced by nothing.
  if (value.size() > (h.valueSize & ~kMark) && end != text_.size()) {
    // No room where it is: the record moves to the end, the key with it.
    const std::string key = text_.substr(record + sizeof(Head), h.keySize);
    record = text_.size();
    text_.append(reinterpret_cast<const char*>(&h), sizeof h);
    text_.append(key);
    slots_.repoint(entry, static_cast<uint32_t>(record));
  }
  const size_t at = record + sizeof(Head) + h.keySize;
  if (at + value.size() > text_.size())
    text_.resize(at + value.size());
  text_.replace(at, value.size(), value);
  // The value size is replaced but the mark bit is kept.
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
  // Releases only the spare capacity of text_.
  text_.shrink_to_fit();
}

}  // namespace tts
