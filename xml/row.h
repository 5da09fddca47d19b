// One row of a walk over a document (Document::forEachRow): the cells of one
// element, each with its text content and the value of one attribute, in
// document order. All cells share one buffer, so a row costs no allocation
// per cell, and a row is reused from one element to the next.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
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
  std::string_view text(size_t cell) const {
    const Cell& c = cells_[cell];
    return piece(c.view, c.text, c.textSize);
  }
  // The cell's attribute value (UTF-8), or nothing when the cell lacks it;
  // `cell` must be below size().
  std::optional<std::string_view> attribute(size_t cell) const {
    const Cell& c = cells_[cell];
    if (!c.hasAttribute)
      return std::nullopt;
    return piece(c.view, c.attribute, c.attributeSize);
  }

  // Empties the row, keeping its buffers for the next one.
  void clear() {
    chars_.clear();
    cells_.clear();
  }
  // Adds a cell after the others, a copy of its texts.
  void add(std::string_view text, std::optional<std::string_view> attribute);

 private:
  // A text: at `at` in chars_, or, for a cell that is a view (a list's walk
  // hands its rows so, without copying their texts: RowList::unpack), at the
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
  // Adds a row written in place, as a parser hands it over: startRow(); for
  // each cell startCell() with its attribute, the cell's text given piece by
  // piece to appendText(), endCell(); then endRow(). Nothing else is added in
  // between. The row is packed as it comes, with no copy of it in between.
  void startRow();
  void startCell(std::optional<std::string_view> attribute) {
    openCell(attribute ? attributeNumber(openCells_, *attribute) : 0);
  }
  // startCell() for an attribute given as the parser holds it, before any
  // decoding, when it is the value the cell at this position had last time
  // and that value holds no "&" (so it decodes to itself); otherwise false,
  // and nothing is started.
  bool startCellAsLast(std::string_view raw) {
    const size_t position = openCells_;
    if (position >= lastNumbers_.size() || !lastPlain_[position])
      return false;
    const size_t last = lastNumbers_[position];
    if (!sameText(attributes_.text(static_cast<uint32_t>(last - 1)), raw))
      return false;
    openCell(last);
    return true;
  }
  void appendText(const char* text, size_t size) { open_.insert(open_.end(), text, text + size); }
  void endCell() {
    const size_t length = open_.size() - lengthAt_ - 1;
    if (length < 0x80)
      open_[lengthAt_] = static_cast<char>(length);
    else
      putInPlace(lengthAt_, length);
    ++openCells_;
  }
  void endRow();
  // Adds a copy of the last row of `other` (which must have one).
  void addLastOf(const RowList& other);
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
  size_t attributeNumber(size_t position, std::string_view value) {
    if (position < lastNumbers_.size()) {
      const size_t last = lastNumbers_[position];
      if (last && sameText(attributes_.text(static_cast<uint32_t>(last - 1)), value))
        return last;
    }
    return newAttributeNumber(position, value);
  }
  // a == b, short texts (a value's name) compared in place.
  static bool sameText(std::string_view a, std::string_view b) {
    const size_t n = a.size();
    if (n != b.size())
      return false;
    if (n < 8 || n > 16)
      return a == b;
    // Two words that overlap when the text is shorter than 16 bytes.
    uint64_t x[2], y[2];
    std::memcpy(&x[0], a.data(), 8);
    std::memcpy(&x[1], a.data() + n - 8, 8);
    std::memcpy(&y[0], b.data(), 8);
    std::memcpy(&y[1], b.data() + n - 8, 8);
    return x[0] == y[0] && x[1] == y[1];
  }
  size_t newAttributeNumber(size_t position, std::string_view value);
  // Opens a cell whose attribute has `number` (0: none).
  void openCell(size_t number) {
    if (number < 0x80)
      open_.push_back(static_cast<char>(number));
    else
      putNumber(number);
    lengthAt_ = open_.size();
    open_.push_back('\0');  // the text's length, written at its end
  }
  // Appends `n` to open_.
  void putNumber(size_t n);
  // The packed row at `at` into `row`, as views; gives the row's end.
  const char* unpack(const char* at, Row& row) const;
  // Writes `n` over the one byte kept for it at `at` in open_, making room
  // when it takes more.
  void putInPlace(size_t at, size_t n);

  bool found_ = false;
  size_t rows_ = 0;
  // Each row: its number of cells; each cell: its attribute's number (0:
  // none), its text's length, its text. Numbers take 7 bits a byte.
  packed::Blocks blocks_;
  TextTable attributes_;             // the attribute values, each once, numbered from 0
  std::vector<size_t> lastNumbers_;  // of the attribute at each cell position
  std::vector<bool> lastPlain_;      // at each position: its last value holds no "&"
  // The row being written in place, packed, and where it stands.
  std::vector<char> open_;
  size_t openCells_ = 0;
  size_t lengthAt_ = 0;         // the open cell's length byte
  const char* last_ = nullptr;  // the last row kept
};

}  // namespace tts::xml
