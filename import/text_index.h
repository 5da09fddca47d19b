// A map from texts to texts for the lookups, built once and probed many
// times, in little memory: every key and value is kept in one buffer, and the
// map is an open-addressing table of 32-bit entry numbers (no node, string
// or block per entry). Probing allocates nothing.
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
  // The entry of `key`, made with an empty value (and its mark off) when the
  // key is new.
  size_t entry(std::string_view key);
  // Keeps `value` under `key` unless the key is there already.
  void addFirst(std::string_view key, std::string_view value);
  // The value under `key`, or nothing.
  std::optional<std::string_view> find(std::string_view key) const;

  std::string_view value(size_t entry) const;
  void setValue(size_t entry, std::string_view value);
  // A mark the caller keeps on an entry (the subject lookup: a MATERIA that is
  // not blank was found).
  bool marked(size_t entry) const { return entries_[entry].marked; }
  void mark(size_t entry) { entries_[entry].marked = true; }
  // Gives back the room kept for more texts and entries, once all are in.
  void shrink();

 private:
  struct Entry {
    uint32_t key = 0, keySize = 0;  // in text_
    uint32_t value = 0, valueSize = 0;
    bool marked = false;
  };

  // The slot of `key`: its entry's, or the empty one where it would go.
  size_t slotOf(std::string_view key, size_t hash) const;
  uint32_t keep(std::string_view text);
  void grow();

  std::string text_;             // every key and value, one after another
  std::vector<Entry> entries_;   // in the order they were added
  std::vector<uint32_t> slots_;  // entry number + 1; 0 for an empty slot
};

}  // namespace tts
