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
#include <unordered_map>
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

// Rows kept in order, compactly: a list read once and walked later costs its
// texts and a few bytes a cell. Rows are packed one after another into
// blocks that are never moved or grown (no copy of what is held, and little
// room held unused); each attribute value is kept once for the whole list.
class RowList {
 public:
  size_t size() const { return rows_; }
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
  // The number for the attribute value `value` (1 for the first value kept),
  // the one the cell at `position` had last time when it is the same.
  size_t attributeNumber(size_t position, std::string_view value);

  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
  };

  bool found_ = false;
  size_t rows_ = 0;
  // Each row: its number of cells; each cell: its text's length, its
  // attribute's number (0: none), its text. Numbers take 7 bits a byte.
  std::vector<std::string> blocks_;
  std::vector<std::string> attributes_;  // the attribute values, each once
  std::unordered_map<std::string, size_t, Hash, std::equal_to<>> attributeNumbers_;
  std::vector<size_t> lastNumbers_;  // of the attribute at each cell position
  std::vector<size_t> numbers_;      // of the row being added
};

}  // namespace tts::xml
