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

void Row::add(std::string_view text, std::optional<std::string_view> attribute) {
  Cell cell{chars_.size(), 0, static_cast<uint32_t>(text.size()), 0, attribute.has_value(), false};
  chars_ += text;
  if (attribute) {
    cell.attribute = chars_.size();
    cell.attributeSize = static_cast<uint32_t>(attribute->size());
    chars_ += *attribute;
  }
  cells_.push_back(cell);
}

size_t RowList::newAttributeNumber(size_t position, std::string_view value) {
  if (position >= lastNumbers_.size()) {
    lastNumbers_.resize(position + 1, 0);
    lastPlain_.resize(position + 1, false);
  }
  lastPlain_[position] = value.find('&') == std::string_view::npos;
  size_t& last = lastNumbers_[position];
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
  char* const begin = at;
  at = packed::put(at, row.size());
  for (size_t i = 0; i < row.cells_.size(); ++i) {
    const Row::Cell& cell = row.cells_[i];
    const std::string_view text = row.piece(cell.view, cell.text, cell.textSize);
    at = packed::put(at, cell.hasAttribute ? attributeNumber(i, row.piece(cell.view, cell.attribute,
                                                                          cell.attributeSize))
                                           : 0);
    at = packed::put(at, text.size());
    if (!text.empty())
      std::memcpy(at, text.data(), text.size());
    at += text.size();
  }
  blocks_.keep(at);
  last_ = begin;
  ++rows_;
}

void RowList::startRow() {
  open_.clear();
  open_.push_back('\0');  // the number of cells, written at the end
  openCells_ = 0;
}

void RowList::putNumber(size_t n) {
  char number[10];
  const char* end = packed::put(number, n);
  open_.insert(open_.end(), static_cast<const char*>(number), end);
}

void RowList::endRow() {
  putInPlace(0, openCells_);
  char* at = blocks_.room(open_.size());
  std::memcpy(at, open_.data(), open_.size());
  blocks_.keep(at + open_.size());
  last_ = at;
  ++rows_;
}

void RowList::putInPlace(size_t at, size_t n) {
  if (n < 0x80) {
    open_[at] = static_cast<char>(n);
    return;
  }
  char number[10];
  const auto size = static_cast<size_t>(packed::put(number, n) - number);
  open_.insert(open_.begin() + static_cast<std::ptrdiff_t>(at), size - 1, '\0');
  std::memcpy(&open_[at], number, size);
}

void RowList::addLastOf(const RowList& other) {
  Row row;
  other.unpack(other.last_, row);
  add(row);
}

const char* RowList::unpack(const char* at, Row& row) const {
  row.chars_.clear();
  const size_t cells = packed::take(at);
  // Rows of a list mostly have the same number of cells: no room to take.
  row.cells_.resize(cells);
  for (Row::Cell& cell : row.cells_) {
    const size_t attribute = packed::take(at);
    const size_t length = packed::take(at);
    const std::string_view name =
        attribute ? attributes_.text(static_cast<uint32_t>(attribute - 1)) : std::string_view();
    cell = {reinterpret_cast<uintptr_t>(at),
            reinterpret_cast<uintptr_t>(name.data()),
            static_cast<uint32_t>(length),
            static_cast<uint32_t>(name.size()),
            attribute != 0,
            true};
    at += length;
  }
  return at;
}

void RowList::forEach(const std::function<void(const Row&)>& visit) const {
  Row row;
  blocks_.forEach([&](const char* at, const char* end) {
    while (at < end) {
      at = unpack(at, row);
      visit(row);
    }
  });
}

}  // namespace tts::xml
