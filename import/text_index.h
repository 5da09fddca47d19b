// A map from texts to texts for the lookups, built once and probed many
// times, in little memory: every key and its value are kept as one record in
// a single buffer (their sizes, the key, the value), and the map is an
// open-addressing table of 8-byte slots, each the record's place and a tag of
// its key's hash (no node, string or block per entry). A probe reads the slot
// and the record, and passes other keys by their tags. Probing allocates
// nothing.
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

#include "system/text_table.h"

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
  bool marked(size_t entry) const;
  void mark(size_t entry);
  // Gives back the room kept for more texts, once all are in.
  void shrink();

 private:
  // A record's head: the key's size, then the value's with the mark in its
  // top bit; the key and the value follow.
  struct Head {
    uint32_t keySize;
    uint32_t valueSize;  // kMark: the entry is marked
  };
  static constexpr uint32_t kMark = 0x80000000u;

  size_t recordOf(size_t entry) const { return slots_.number(entry); }
  Head head(size_t record) const;
  void setHead(size_t record, Head head);
  // The key of the record at `record`, for the slots.
  auto keyOf() const {
    return [this](uint32_t record) {
      return std::string_view(text_).substr(record + sizeof(Head), head(record).keySize);
    };
  }

  std::string text_;  // the records, one after another
  TextSlots slots_;   // numbering the records' places; a slot is an entry
  size_t count_ = 0;  // slots in use
};

}  // namespace tts
