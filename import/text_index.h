// A map from texts to texts for the lookups, built once and probed many
// times, in little memory: every key and value is kept in one buffer, a
// key's value usually right after it, and the map is an open-addressing table
// whose slots hold where both lie and a tag of the key's hash (no node,
// string or block per entry). A probe reads the slot and the key's text, and
// passes other keys by their tags. Probing allocates nothing.
//
// Views given out stay valid until the next text is added. Nothing here
// throws but the allocator.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tts {

class TextIndex {
 public:
  // Room for `keys` keys, so that adding them does not grow the table.
  void reserve(size_t keys);
  // The entry of `key`, made with an empty value (and its mark off) when the
  // key is new. An entry's number is valid until the next key is added.
  size_t entry(std::string_view key);
  // Keeps `value` under `key` unless the key is there already.
  void addFirst(std::string_view key, std::string_view value);
  // The value under `key`, or nothing.
  std::optional<std::string_view> find(std::string_view key) const;

  std::string_view value(size_t entry) const;
  void setValue(size_t entry, std::string_view value);
  // A mark the caller keeps on an entry (the subject lookup: a MATERIA that is
  // not blank was found).
  bool marked(size_t entry) const { return slots_[entry].marked; }
  void mark(size_t entry) { slots_[entry].marked = true; }
  // Gives back the room kept for more texts, once all are in.
  void shrink();

 private:
  struct Slot {
    uint32_t tag = 0;  // the high half of the key's hash, its lowest bit set; 0 when empty
    uint32_t key = 0;  // in text_
    uint32_t value = 0;
    uint32_t keySize = 0;
    uint32_t valueSize : 31 = 0;
    uint32_t marked : 1 = 0;
  };

  // The slot of `key`: its own, or the empty one where it would go.
  size_t slotOf(std::string_view key, uint64_t hash) const;
  uint32_t keep(std::string_view text);
  void grow(size_t slots);

  std::string text_;         // every key and value, one after another
  std::vector<Slot> slots_;  // a power of two of them, at most half in use
  size_t count_ = 0;         // slots in use
};

}  // namespace tts
