#include "xml/row.h"

#include <algorithm>

#include "system/packed.h"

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
  size_t size = packed::sizeOf(row.size());
  for (size_t i = 0; i < row.size(); ++i) {
    const std::optional<std::string_view> attribute = row.attribute(i);
    numbers.push_back(attribute ? attributeNumber(i, *attribute) : 0);
    const size_t length = row.text(i).size();
    size += packed::sizeOf(length) + packed::sizeOf(numbers.back()) + length;
  }
  std::string& block = packed::roomFor(blocks_, size);
  packed::put(block, row.size());
  for (size_t i = 0; i < row.size(); ++i) {
    const std::string_view text = row.text(i);
    packed::put(block, text.size());
    packed::put(block, numbers[i]);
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
      const size_t cells = packed::take(at);
      for (size_t i = 0; i < cells; ++i) {
        const size_t length = packed::take(at);
        const size_t attribute = packed::take(at);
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
