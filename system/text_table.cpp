/*
 * Adds texts to a TextTable: each new text is appended to the one buffer, its end is recorded in
 * begins_, and its entry goes into the hashed slots.
 */
#include "system/text_table.h"

namespace tts {

void TextTable::reserve(size_t texts) {
  slots_.reserve(texts, textOf());
  begins_.reserve(texts + 1);
}

std::pair<uint32_t, bool> TextTable::insert(std::string_view wanted) {
  // Grows before probing, because grow() places every text again and would move the slot that
  // find() returns.
  if (slots_.full(size()))
    slots_.grow(textOf());
  const uint64_t hash = textHash(wanted);
  const size_t slot = slots_.find(wanted, hash, textOf());
  if (slots_.used(slot))
    return {slots_.number(slot), false};
  const auto entry = static_cast<uint32_t>(size());
  chars_ += wanted;
  begins_.push_back(static_cast<uint32_t>(chars_.size()));
  slots_.set(slot, hash, entry);
  return {entry, true};
}

}  // namespace tts
