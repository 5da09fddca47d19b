#include "xml/row.h"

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

void RowList::add(const Row& row) {
  const size_t base = chars_.size();
  chars_ += row.chars_;
  for (Row::Cell cell : row.cells_) {
    cell.textBegin += base;
    cell.attributeBegin += base;
    cell.end += base;
    cells_.push_back(cell);
  }
  rowEnds_.push_back(cells_.size());
}

void RowList::forEach(const std::function<void(const Row&)>& visit) const {
  Row row;
  size_t cell = 0;
  for (size_t end : rowEnds_) {
    row.clear();
    for (; cell < end; ++cell) {
      const Row::Cell& c = cells_[cell];
      row.add(std::string_view(chars_).substr(c.textBegin, c.attributeBegin - c.textBegin),
              c.hasAttribute ? std::optional<std::string_view>(std::string_view(chars_).substr(
                                   c.attributeBegin, c.end - c.attributeBegin))
                             : std::nullopt);
    }
    visit(row);
  }
}

}  // namespace tts::xml
