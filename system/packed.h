// Whole numbers in a packed buffer: seven bits a byte, low bits first, the
// high bit set on every byte but the last. Small numbers (the lengths of
// short texts) take one byte. For data held compactly in memory, never in a
// file.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

namespace tts::packed {

// How many bytes put() writes for `n`.
inline size_t sizeOf(size_t n) {
  size_t size = 1;
  for (; n >= 0x80; n >>= 7)
    ++size;
  return size;
}

// Appends `n` to `out`.
inline void put(std::string& out, size_t n) {
  for (; n >= 0x80; n >>= 7)
    out += static_cast<char>((n & 0x7F) | 0x80);
  out += static_cast<char>(n);
}

// The number put() wrote at `at`; `at` moves past it.
inline size_t take(const char*& at) {
  size_t n = 0;
  for (unsigned shift = 0;; shift += 7) {
    const auto byte = static_cast<unsigned char>(*at++);
    n |= static_cast<size_t>(byte & 0x7F) << shift;
    if (byte < 0x80)
      return n;
  }
}

// Packed data goes into blocks of this size, or of one piece's size when
// larger.
constexpr size_t kBlock = 1u << 20;

// The last of `blocks` when it has room for `size` more bytes, else a new
// one with that room: blocks are never grown, so nothing packed moves.
inline std::string& roomFor(std::vector<std::string>& blocks, size_t size) {
  if (blocks.empty() || blocks.back().capacity() - blocks.back().size() < size) {
    blocks.emplace_back();
    blocks.back().reserve(std::max(kBlock, size));
  }
  return blocks.back();
}

}  // namespace tts::packed
