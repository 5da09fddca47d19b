#include "xml/row.h"

#include <algorithm>

#include "system/packed.h"

namespace tts::xml {

Row::Row(const Row& other) {
  *this = other;
}

Row& Row::operator=(const Row& other) {
  if (this == &other)
    return *this;
  clear();
  for (size_t i = 0; i < other.size(); ++i)
    add(other.text(i), other.attribute(i));
  return *this;
}

std::string_view Row::text(size_t cell) const {
  const Cell& c = cells_[cell];
  return piece(c.view, c.text, c.textSize);
}

std::optional<std::string_view> Row::attribute(size_t cell) const {
  const Cell& c = cells_[cell];
  if (!c.hasAttribute)
    return std::nullopt;
  return piece(c.view, c.attribute, c.attributeSize);
}

void Row::clear() {
  chars_.clear();
  cells_.clear();
}

void Row::add(std::string_view text, std::optional<std::string_view> attribute) {
  openCell() += text;
  closeCell(attribute);
}

std::string& Row::openCell() {
  openText_ = chars_.size();
  return chars_;
}

void Row::closeCell(std::optional<std::string_view> attribute) {
  Cell cell{openText_, chars_.size(),         static_cast<uint32_t>(chars_.size() - openText_),
            0,         attribute.has_value(), false};
  if (attribute) {
    chars_ += *attribute;
    cell.attributeSize = static_cast<uint32_t>(attribute->size());
  }
  cells_.push_back(cell);
}

void Row::addView(std::string_view text, std::optional<std::string_view> attribute) {
  cells_.push_back({reinterpret_cast<uintptr_t>(text.data()),
                    attribute ? reinterpret_cast<uintptr_t>(attribute->data()) : 0,
                    static_cast<uint32_t>(text.size()),
                    attribute ? static_cast<uint32_t>(attribute->size()) : 0, attribute.has_value(),
                    true});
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
  // Room for the row at its largest (numbers of ten bytes each), so that it
  // is packed in one pass.
  size_t most = 10;
  for (const Row::Cell& cell : row.cells_)
    most += 20 + cell.textSize;
  std::string& block = packed::roomFor(blocks_, most);
  packed::put(block, row.size());
  for (size_t i = 0; i < row.size(); ++i) {
    const std::optional<std::string_view> attribute = row.attribute(i);
    const std::string_view text = row.text(i);
    packed::put(block, text.size());
    packed::put(block, attribute ? attributeNumber(i, *attribute) : 0);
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
        row.addView(
            std::string_view(at, length),
            attribute ? std::optional<std::string_view>(attributes_[attribute - 1]) : std::nullopt);
        at += length;
      }
      visit(row);
    }
  }
}

}  // namespace tts::xml
