/*
 * Row keeps each cell's text and attribute back to back in one string, chars_, with each Cell
 * holding offsets into it. Returned views point into chars_, so a later add or clear can
 * invalidate them.
 */
#include "platform/xml/row.h"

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
  // add("ab", "x") on an empty row gives offsets 0, 2, 3; with no attribute, attributeBegin equals
  // end.
  Cell cell{chars_.size(), 0, 0, attribute.has_value()};
  chars_ += text;
  cell.attributeBegin = chars_.size();
  if (attribute)
    chars_ += *attribute;
  cell.end = chars_.size();
  cells_.push_back(cell);
}

}  // namespace tts::xml
