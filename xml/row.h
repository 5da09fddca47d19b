// One row of a walk over a document (Document::forEachRow): the cells of one
// element, each with its text content and the value of one attribute, in
// document order. All cells share one buffer, so a row costs no allocation
// per cell, and a row is reused from one element to the next.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "system/packed.h"
#include "system/text_table.h"

namespace tts::xml {

class Row {
 public:
  Row() = default;
  // A copy holds its texts itself, whether or not the row copied held views.
  Row(const Row& other);
  Row& operator=(const Row& other);
  Row(Row&&) = default;
  Row& operator=(Row&&) = default;
  size_t size() const { return cells_.size(); }
  // The cell's text (UTF-8); `cell` must be below size().
  std::string_view text(size_t cell) const;
  // The cell's attribute value (UTF-8), or nothing when the cell lacks it;
  // `cell` must be below size().
  std::optional<std::string_view> attribute(size_t cell) const;

  // Empties the row, keeping its buffers for the next one.
  void clear();
  // Adds a cell after the others, a copy of its texts.
  void add(std::string_view text, std::optional<std::string_view> attribute);
  // Adds a cell whose texts stay where they are: they must outlive the row's
  // use (a list's walk hands its rows this way, without copying them).
  void addView(std::string_view text, std::optional<std::string_view> attribute);
  // A cell written in place, as a parser hands its text over in pieces:
  // openCell(), then the text appended to the string openCell() gives, then
  // closeCell() with the attribute. Nothing else is added in between.
  std::string& openCell();
  void closeCell(std::optional<std::string_view> attribute);

 private:
  // A text: at `at` in chars_, or, for a cell added as a view, at the
  // address `at`.
  struct Cell {
    uintptr_t text;
    uintptr_t attribute;
    uint32_t textSize;
    uint32_t attributeSize;
    bool hasAttribute;
    bool view;
  };
  std::string_view piece(bool view, uintptr_t at, uint32_t size) const {
    const char* begin = view ? reinterpret_cast<const char*>(at) : chars_.data() + at;
    return std::string_view(begin, size);
  }
  friend class RowList;
  std::string chars_;
  std::vector<Cell> cells_;
  size_t openText_ = 0;  // where the text of the cell being written begins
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

  bool found_ = false;
  size_t rows_ = 0;
  // Each row: its number of cells; each cell: its text's length, its
  // attribute's number (0: none), its text. Numbers take 7 bits a byte.
  packed::Blocks blocks_;
  TextTable attributes_;             // the attribute values, each once, numbered from 0
  std::vector<size_t> lastNumbers_;  // of the attribute at each cell position
};

}  // namespace tts::xml
