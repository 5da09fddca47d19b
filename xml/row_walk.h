// Where a walk over a document's elements stands with respect to the lists
// that readRows gathers, the same for every back end: which paths still select
// the open element at each depth, whether a row or a cell is open, and the
// rows gathered so far. The back end reads names and attributes in its own
// characters and tells the walk what they match. Nothing here throws but the
// allocator.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "xml/row.h"

namespace tts::xml {

class RowWalk {
 public:
  // `paths` paths of `listDepth` steps each, from the root.
  RowWalk(size_t paths, size_t listDepth)
      : listDepth_(listDepth),
        matching_(listDepth + 1, std::vector<bool>(paths, false)),
        lists_(paths) {
    matching_[0].assign(paths, true);
  }

  // What an element that opens may be.
  enum class Place {
    Ignored,  // inside a cell, or below the rows' level
    OnPath,   // at a path's level: select() each path, then selected()
    Row,      // at the rows' level: row()
    Cell,     // at the cells' level of a row: startCell() when it is a cell
  };

  // An element opens (the root is at depth 1).
  Place open() {
    ++depth_;
    if (cellDepth_)
      return Place::Ignored;
    if (depth_ <= listDepth_)
      return Place::OnPath;
    if (depth_ == listDepth_ + 1)
      return Place::Row;
    if (depth_ == listDepth_ + 2 && inRow_)
      return Place::Cell;
    return Place::Ignored;
  }

  // For OnPath: the open element's depth (1 for the root), and whether path
  // `path` selected its parent.
  size_t depth() const { return depth_; }
  bool parentSelected(size_t path) const { return matching_[depth_ - 1][path]; }
  // Whether path `path` selects the open element.
  void select(size_t path, bool matches) {
    matching_[depth_][path] = matches;
    if (matches && depth_ == listDepth_)
      lists_[path].setFound();
    anySelects_ = anySelects_ || matches;
  }
  // Every path told.
  void selected() {
    if (depth_ == listDepth_)
      inList_ = anySelects_;
    anySelects_ = false;
  }

  // For Row: whether the element has the rows' name.
  void row(bool named) {
    inRow_ = inList_ && named;
    if (!inRow_)
      return;
    // Written into the first list that takes it, copied into the others.
    target_ = 0;
    while (!matching_[listDepth_][target_])
      ++target_;
    lists_[target_].startRow();
  }

  // For Cell, when the element has the cells' name, with its attribute's
  // value (none when it has no such attribute): the cell's text starts
  // empty, to be filled by the back end.
  void startCell(std::optional<std::string_view> attribute) {
    cellDepth_ = depth_;
    lists_[target_].startCell(attribute);
  }
  // startCell() with the attribute as the back end's parser holds it, when
  // the list knows it already as a value that decodes to itself (see
  // RowList::startCellAsLast); false, and nothing started, otherwise.
  bool startCellAsLast(std::string_view raw) {
    if (!lists_[target_].startCellAsLast(raw))
      return false;
    cellDepth_ = depth_;
    return true;
  }
  bool inCell() const { return cellDepth_ != 0; }
  // A piece of the open cell's text, after those given before it.
  void appendCellText(const char* text, size_t size) { lists_[target_].appendText(text, size); }

  // The open element closes.
  void close() {
    if (cellDepth_ == depth_) {
      cellDepth_ = 0;
      lists_[target_].endCell();
    } else if (depth_ == listDepth_ + 1 && inRow_) {
      inRow_ = false;
      lists_[target_].endRow();
      for (size_t i = target_ + 1; i < lists_.size(); ++i) {
        if (matching_[listDepth_][i])
          lists_[i].addLastOf(lists_[target_]);
      }
    } else if (depth_ == listDepth_) {
      inList_ = false;
    }
    --depth_;
  }

  // The lists gathered, in the order of the paths.
  std::vector<RowList> takeLists() { return std::move(lists_); }

 private:
  const size_t listDepth_;
  // matching_[d][i]: path i selects so far the open element at depth d.
  std::vector<std::vector<bool>> matching_;
  std::vector<RowList> lists_;
  bool anySelects_ = false;

  size_t depth_ = 0;  // of the open element
  bool inList_ = false;
  bool inRow_ = false;
  size_t cellDepth_ = 0;  // of the open cell; 0 outside one
  size_t target_ = 0;     // the list the open row is written into
};

}  // namespace tts::xml
