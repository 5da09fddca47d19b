// One row of a walk over a document (Document::forEachRow): the cells of one
// element, each with its text content and the value of one attribute, in
// document order. All cells share one buffer, so a row costs no allocation
// per cell, and a row is reused from one element to the next.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tts::xml {

class Row {
 public:
  size_t size() const { return cells_.size(); }
  // The cell's text (UTF-8); `cell` must be below size().
  std::string_view text(size_t cell) const;
  // The cell's attribute value (UTF-8), or nothing when the cell lacks it;
  // `cell` must be below size().
  std::optional<std::string_view> attribute(size_t cell) const;

  // Empties the row, keeping its buffers for the next one.
  void clear();
  // Adds a cell after the others.
  void add(std::string_view text, std::optional<std::string_view> attribute);

 private:
  struct Cell {
    size_t textBegin;
    size_t attributeBegin;
    size_t end;
    bool hasAttribute;
  };
  friend class RowList;
  std::string chars_;
  std::vector<Cell> cells_;
};

// Rows kept in order, all of them in one buffer: a list read once and walked
// later, at a few bytes a cell beyond its texts.
class RowList {
 public:
  size_t size() const { return rowEnds_.size(); }
  // Adds a copy of the row after the others.
  void add(const Row& row);
  // Calls `visit` with each row in order; the row passed is reused for the
  // next one. Lets through what `visit` throws.
  void forEach(const std::function<void(const Row&)>& visit) const;
  // Whether the walk that filled the list met an element its path selects
  // (a list that is there but holds no rows is found).
  bool found() const { return found_; }
  void setFound() { found_ = true; }

 private:
  bool found_ = false;
  std::string chars_;
  std::vector<Row::Cell> cells_;
  std::vector<size_t> rowEnds_;  // past each row's last cell in cells_
};

}  // namespace tts::xml
