#include "xml/row.h"

#include <algorithm>

namespace tts::xml {

std::string_view Row::text(size_t cell) const {
  const Cell& c = cells_[cell];
  return std::string_view(chars_).substr(c.textBegin, c.attributeBegin - c.textBegin);
}

std::optional<std::string_view> Row::attribute(size_t cell) const {
  const Cell& c = cells_[cell];
  if (!c.hasAttribute)
    return std::nullopt;
  return std::string_view(chars_).substr(c.attributeBegin, c.end - c.attributeBegin);
}

void Row::clear() {
  chars_.clear();
  cells_.clear();
}

void Row::add(std::string_view text, std::optional<std::string_view> attribute) {
  Cell cell{chars_.size(), 0, 0, attribute.has_value()};
  chars_ += text;
  cell.attributeBegin = chars_.size();
  if (attribute)
    chars_ += *attribute;
  cell.end = chars_.size();
  cells_.push_back(cell);
}

namespace {

// Rows go into blocks of this size, or of one row's size when larger.
constexpr size_t kBlock = 1u << 20;

size_t numberSize(size_t n) {
  size_t size = 1;
  for (; n >= 0x80; n >>= 7)
    ++size;
  return size;
}

void putNumber(std::string& out, size_t n) {
  for (; n >= 0x80; n >>= 7)
    out += static_cast<char>((n & 0x7F) | 0x80);
  out += static_cast<char>(n);
}

size_t takeNumber(const char*& at) {
  size_t n = 0;
  for (unsigned shift = 0;; shift += 7) {
    const auto byte = static_cast<unsigned char>(*at++);
    n |= static_cast<size_t>(byte & 0x7F) << shift;
    if (byte < 0x80)
      return n;
  }
}

}  // namespace

size_t RowList::attributeNumber(size_t position, std::string_view value) {
  if (position >= lastNumbers_.size())
    lastNumbers_.resize(position + 1, 0);
  size_t& last = lastNumbers_[position];
  if (last && attributes_[last - 1] == value)
    return last;
  auto known = attributeNumbers_.find(value);
  if (known == attributeNumbers_.end()) {
    attributes_.emplace_back(value);
    known = attributeNumbers_.emplace(attributes_.back(), attributes_.size()).first;
  }
  last = known->second;
  return last;
}

void RowList::add(const Row& row) {
  // The row's numbers first, so that the block can be chosen for its size.
  std::vector<size_t>& numbers = numbers_;
  numbers.clear();
  size_t size = numberSize(row.size());
  for (size_t i = 0; i < row.size(); ++i) {
    const std::optional<std::string_view> attribute = row.attribute(i);
    numbers.push_back(attribute ? attributeNumber(i, *attribute) : 0);
    const size_t length = row.text(i).size();
    size += numberSize(length) + numberSize(numbers.back()) + length;
  }
  if (blocks_.empty() || blocks_.back().capacity() - blocks_.back().size() < size) {
    blocks_.emplace_back();
    blocks_.back().reserve(std::max(kBlock, size));
  }
  std::string& block = blocks_.back();
  putNumber(block, row.size());
  for (size_t i = 0; i < row.size(); ++i) {
    const std::string_view text = row.text(i);
    putNumber(block, text.size());
    putNumber(block, numbers[i]);
    block += text;
  }
  ++rows_;
}

void RowList::forEach(const std::function<void(const Row&)>& visit) const {
  Row row;
  for (const std::string& block : blocks_) {
    const char* at = block.data();
    const char* const end = at + block.size();
    while (at < end) {
      row.clear();
      const size_t cells = takeNumber(at);
      for (size_t i = 0; i < cells; ++i) {
        const size_t length = takeNumber(at);
        const size_t attribute = takeNumber(at);
        row.add(
            std::string_view(at, length),
            attribute ? std::optional<std::string_view>(attributes_[attribute - 1]) : std::nullopt);
        at += length;
      }
      visit(row);
    }
  }
}

}  // namespace tts::xml
