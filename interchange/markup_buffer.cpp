/*
 * At least doubles the capacity, or more when the request needs it, and copies only the bytes
 * already taken.
 */
#include "interchange/markup_buffer.h"

#include <algorithm>

namespace tts {

void MarkupBuffer::grow(size_t size) {
  const size_t capacity = std::max(2 * capacity_, size_ + size);
  std::unique_ptr<char[]> data = std::make_unique_for_overwrite<char[]>(capacity);
  if (size_ > 0)
    std::memcpy(data.get(), data_.get(), size_);
  data_ = std::move(data);
  capacity_ = capacity;
}

}  // namespace tts
