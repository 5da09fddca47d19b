// Text written in place, for a writer that sends many small pieces of markup
// to a file: the writer asks for room, writes through a pointer and takes
// what it wrote; no piece goes through a string of its own. Nothing here
// throws but the allocator.
#pragma once

#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>

namespace tts {

class MarkupBuffer {
 public:
  // Where `size` more bytes go after the text taken so far.
  char* room(size_t size) {
    if (capacity_ - size_ < size)
      grow(size);
    return data_.get() + size_;
  }
  // Takes the bytes from the last room() up to `end` as written.
  void take(const char* end) { size_ = static_cast<size_t>(end - data_.get()); }

  std::string_view text() const { return {data_.get(), size_}; }
  size_t size() const { return size_; }
  void clear() { size_ = 0; }

 private:
  void grow(size_t size);

  std::unique_ptr<char[]> data_;
  size_t size_ = 0;
  size_t capacity_ = 0;
};

// Writes `text` at `at`; returns the end. A literal's length is known here,
// so the copy of a short tag is a few moves.
template <size_t N>
char* put(char* at, const char (&text)[N]) {
  std::memcpy(at, text, N - 1);
  return at + N - 1;
}

inline char* put(char* at, std::string_view text) {
  std::memcpy(at, text.data(), text.size());
  return at + text.size();
}

}  // namespace tts
