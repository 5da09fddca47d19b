// Whole numbers in a packed buffer: seven bits a byte, low bits first, the
// high bit set on every byte but the last. Small numbers (the lengths of
// short texts) take one byte. For data held compactly in memory, never in a
// file.
#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

namespace tts::packed {

// Writes `n` at `at`, which must have room for its bytes (ten at most);
// gives the end of what was written.
inline char* put(char* at, size_t n) {
  for (; n >= 0x80; n >>= 7)
    *at++ = static_cast<char>((n & 0x7F) | 0x80);
  *at++ = static_cast<char>(n);
  return at;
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

// Packed data, in blocks that are never moved or grown (nothing packed moves,
// and little room is held unused): a piece is written straight into the room
// room() gives, then kept with keep(). A block's bytes are not cleared before
// they are written.
class Blocks {
 public:
  // Room for `size` more bytes after what is kept: the end of the last block
  // when it has that room, else a new block.
  char* room(size_t size) {
    if (blocks_.empty() || blocks_.back().capacity - blocks_.back().size < size) {
      const size_t capacity = std::max(kBlock, size);
      blocks_.push_back({std::unique_ptr<char[]>(new char[capacity]), 0, capacity});
    }
    Block& last = blocks_.back();
    return last.bytes.get() + last.size;
  }
  // Keeps what was written into room(), up to `end`.
  void keep(const char* end) {
    Block& last = blocks_.back();
    last.size = static_cast<size_t>(end - last.bytes.get());
  }
  // Calls `visit(begin, end)` with what each block keeps, in order.
  template <typename Visit>
  void forEach(Visit&& visit) const {
    for (const Block& block : blocks_)
      visit(static_cast<const char*>(block.bytes.get()), block.bytes.get() + block.size);
  }

 private:
  // Blocks take this size, or one piece's size when larger.
  static constexpr size_t kBlock = size_t{1} << 20;
  struct Block {
    std::unique_ptr<char[]> bytes;
    size_t size;
    size_t capacity;
  };
  std::vector<Block> blocks_;
};

}  // namespace tts::packed
