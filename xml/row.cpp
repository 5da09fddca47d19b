#include "xml/row.h"

#include <algorithm>
#include <cstring>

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
  if (last && attributes_.text(static_cast<uint32_t>(last - 1)) == value)
    return last;
  last = attributes_.insert(value).first + size_t{1};
  return last;
}

void RowList::add(const Row& row) {
  // Room for the row at its largest (numbers of ten bytes each), so that it
  // is packed in one pass.
  size_t most = 10;
  for (const Row::Cell& cell : row.cells_)
    most += 20 + cell.textSize;
  char* at = blocks_.room(most);
  at = packed::put(at, row.size());
  for (size_t i = 0; i < row.cells_.size(); ++i) {
    const Row::Cell& cell = row.cells_[i];
    const std::string_view text = row.piece(cell.view, cell.text, cell.textSize);
    at = packed::put(at, text.size());
    at = packed::put(at, cell.hasAttribute ? attributeNumber(i, row.piece(cell.view, cell.attribute,
                                                                          cell.attributeSize))
                                           : 0);
    if (!text.empty())
      std::memcpy(at, text.data(), text.size());
    at += text.size();
  }
  blocks_.keep(at);
  ++rows_;
}

void RowList::forEach(const std::function<void(const Row&)>& visit) const {
  Row row;
  blocks_.forEach([&](const char* at, const char* end) {
    while (at < end) {
      row.clear();
      const size_t cells = packed::take(at);
      for (size_t i = 0; i < cells; ++i) {
        const size_t length = packed::take(at);
        const size_t attribute = packed::take(at);
        row.addView(std::string_view(at, length),
                    attribute ? std::optional<std::string_view>(
                                    attributes_.text(static_cast<uint32_t>(attribute - 1)))
                              : std::nullopt);
        at += length;
      }
      visit(row);
    }
  });
}

}  // namespace tts::xml
