// Texts kept once each and numbered as they come, found again by view: the
// texts lie one after another in a single buffer, and the table is open
// addressing over 8-byte slots, each the high half of the text's hash (a tag
// that passes other texts without reading them) and its entry. A probe reads
// the slot and, when the tag matches, the text: no node, string or block per
// text, and no allocation. For the codes the runs look up by the thousand.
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

class TextTable {
 public:
  // The entry of `text`, and whether it was added now.
  std::pair<uint32_t, bool> insert(std::string_view text);
  // The entry of `text`, or nothing.
  std::optional<uint32_t> find(std::string_view text) const {
    if (slots_.empty())
      return std::nullopt;
    const uint64_t slot = slots_[slotOf(text, textHash(text))];
    if (slot == 0)
      return std::nullopt;
    return static_cast<uint32_t>(slot) - 1;
  }
  bool contains(std::string_view text) const { return find(text).has_value(); }

  std::string_view text(uint32_t entry) const {
    return std::string_view(chars_).substr(begins_[entry], begins_[entry + 1] - begins_[entry]);
  }
  size_t size() const { return begins_.size() - 1; }
  // Room for `texts` texts, so that adding them does not grow the slots.
  void reserve(size_t texts);

 private:
  // The slot of `text`: its own, or the empty one where it would go.
  size_t slotOf(std::string_view text, uint64_t hash) const {
    const size_t mask = slots_.size() - 1;
    const uint64_t tag = hash & kTagBits;
    for (size_t slot = static_cast<size_t>(hash & mask);; slot = (slot + 1) & mask) {
      const uint64_t s = slots_[slot];
      if (s == 0)
        return slot;
      if ((s & kTagBits) == tag && this->text(static_cast<uint32_t>(s) - 1) == text)
        return slot;
    }
  }
  void grow(size_t slots);

  static constexpr uint64_t kTagBits = 0xFFFFFFFF00000000u;
  std::string chars_;                // the texts, one after another
  std::vector<uint32_t> begins_{0};  // of each entry's text in chars_, and the end
  std::vector<uint64_t> slots_;      // a power of two; the tag, and the entry + 1 (0: empty)
};

}  // namespace tts
