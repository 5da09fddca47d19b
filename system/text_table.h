// Texts kept once each and numbered as they come, found again by view: the
// texts lie one after another in a single buffer, and the table is open
// addressing over 8-byte slots (TextSlots), each the high half of the text's
// hash and its entry. A probe reads the slot and, when the tag matches, the
// text: no node, string or block per text, and no allocation. For the codes
// the runs look up by the thousand; the import's TextIndex keeps its records
// with the same slots.
//
// Entries are numbered from 0 in the order their texts came and never change.
// Views given out stay valid until the next text is added. Nothing here
// throws but the allocator.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tts {

// A hash of a short text, its bits well mixed (a table takes its low bits for
// the slot and the high ones as the slot's tag): eight bytes a step, the rest
// byte by byte; inline, where the library's is a call for each probe.
inline uint64_t textHash(std::string_view text) {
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

// Open addressing over 8-byte slots, for tables of texts kept elsewhere: a
// slot holds the high half of its text's hash (a tag that passes other texts
// without reading them) and a number that says where the text is kept (an
// entry, a record's place), plus one; 0 is an empty slot. `textOf(number)`
// gives the text back. At most half the slots are used, so probes stay short.
class TextSlots {
 public:
  bool empty() const { return slots_.empty(); }
  // Whether one more text needs more slots first (see grow()).
  bool full(size_t texts) const { return 2 * (texts + 1) > slots_.size(); }
  // The slot of `text`: its own, or the empty one where it would go. There
  // must be slots.
  template <typename TextOf>
  size_t find(std::string_view text, uint64_t hash, const TextOf& textOf) const {
    const size_t mask = slots_.size() - 1;
    const uint64_t tag = hash & kTagBits;
    for (size_t slot = static_cast<size_t>(hash & mask);; slot = (slot + 1) & mask) {
      const uint64_t s = slots_[slot];
      if (s == 0)
        return slot;
      if ((s & kTagBits) == tag && textOf(static_cast<uint32_t>(s) - 1) == text)
        return slot;
    }
  }
  bool used(size_t slot) const { return slots_[slot] != 0; }
  uint32_t number(size_t slot) const { return static_cast<uint32_t>(slots_[slot]) - 1; }
  // Fills an empty slot, or points a used one elsewhere (keeping its tag).
  void set(size_t slot, uint64_t hash, uint32_t number) {
    slots_[slot] = (hash & kTagBits) | (uint64_t{number} + 1);
  }
  void repoint(size_t slot, uint32_t number) {
    slots_[slot] = (slots_[slot] & kTagBits) | (uint64_t{number} + 1);
  }
  // Twice the slots (64 at first), the texts placed again.
  template <typename TextOf>
  void grow(const TextOf& textOf) {
    regrow(slots_.empty() ? 64 : 2 * slots_.size(), textOf);
  }
  // Slots enough for `texts` texts.
  template <typename TextOf>
  void reserve(size_t texts, const TextOf& textOf) {
    size_t size = slots_.empty() ? 64 : slots_.size();
    while (size < 2 * texts)
      size *= 2;
    if (size > slots_.size())
      regrow(size, textOf);
  }

 private:
  template <typename TextOf>
  void regrow(size_t size, const TextOf& textOf) {
    std::vector<uint64_t> slots(size, 0);
    const size_t mask = size - 1;
    for (const uint64_t s : slots_) {
      if (s == 0)
        continue;
      size_t slot = static_cast<size_t>(textHash(textOf(static_cast<uint32_t>(s) - 1)) & mask);
      while (slots[slot] != 0)
        slot = (slot + 1) & mask;
      slots[slot] = s;
    }
    slots_ = std::move(slots);
  }

  static constexpr uint64_t kTagBits = 0xFFFFFFFF00000000u;
  std::vector<uint64_t> slots_;  // a power of two
};

class TextTable {
 public:
  // The entry of `text`, and whether it was added now.
  std::pair<uint32_t, bool> insert(std::string_view text);
  // The entry of `text`, or nothing.
  std::optional<uint32_t> find(std::string_view text) const {
    if (slots_.empty())
      return std::nullopt;
    const size_t slot = slots_.find(text, textHash(text), textOf());
    if (!slots_.used(slot))
      return std::nullopt;
    return slots_.number(slot);
  }
  bool contains(std::string_view text) const { return find(text).has_value(); }

  std::string_view text(uint32_t entry) const {
    return std::string_view(chars_.data() + begins_[entry], begins_[entry + 1] - begins_[entry]);
  }
  size_t size() const { return begins_.size() - 1; }
  // Room for `texts` texts, so that adding them does not grow the slots.
  void reserve(size_t texts);

 private:
  // An entry's text, for the slots.
  struct TextOf {
    const TextTable* table;
    std::string_view operator()(uint32_t entry) const { return table->text(entry); }
  };
  TextOf textOf() const { return {this}; }

  std::string chars_;                // the texts, one after another
  std::vector<uint32_t> begins_{0};  // of each entry's text in chars_, and the end
  TextSlots slots_;                  // numbering entries
};

}  // namespace tts
