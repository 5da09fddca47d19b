#include "export/table_changes.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "export/tables.h"
#include "system/packed.h"

namespace tts::exporting {

namespace {

// How the rows of a table are known.
struct Identity {
  const char* table;
  std::vector<const char*> key;        // fields of the code
  const char* name;                    // the field that names the row
  std::vector<const char*> unwritten;  // fields the export leaves empty
};

const std::vector<Identity>& identities() {
  static const std::vector<Identity> all = {
      {asignomt::kTable, {asignomt::COD.name}, asignomt::NOMBRE.name, {}},
      {proft::kTable,
       {proft::ABREV.name},
       proft::NOMBRE.name,
       {proft::DEPART.name, proft::DNI.name}},
      {aulat::kTable, {aulat::ABREV.name}, aulat::NOMBRE.name, {aulat::MAXALUM.name}},
      {grupost::kTable, {grupost::ABREV.name}, grupost::DESCRIP.name, {}},
      {asigt::kTable,
       {asigt::CASIG.name, asigt::CGRUP.name},
       asigt::MATERIA.name,
       {asigt::CPROF.name, asigt::NCONEX.name}},
      {diashorast::kTable, {diashorast::DIHO.name}, diashorast::TEXTOHOR.name, {}},
  };
  return all;
}

const Identity* identityOf(const std::string& table) {
  for (const Identity& identity : identities()) {
    if (table == identity.table)
      return &identity;
  }
  return nullptr;
}

std::optional<size_t> column(const std::vector<std::string>& fields, const std::string& field) {
  const auto found = std::find(fields.begin(), fields.end(), field);
  if (found == fields.end())
    return std::nullopt;
  return static_cast<size_t>(found - fields.begin());
}

template <typename Row>
std::string cell(const std::vector<std::string>& fields, const Row& row, const char* field) {
  const std::optional<size_t> at = column(fields, field);
  return at && *at < row.size() ? std::string(row[*at]) : std::string();
}

template <typename Row>
RowName nameOf(const std::vector<std::string>& fields, const Row& row, const Identity* identity) {
  RowName name;
  if (!identity)
    return {row.empty() ? std::string() : std::string(row.front()), std::string()};
  for (size_t i = 0; i < identity->key.size(); ++i)
    name.code += (i ? "/" : "") + cell(fields, row, identity->key[i]);
  name.name = cell(fields, row, identity->name);
  return name;
}

bool isUnwritten(const Identity* identity, const std::string& field) {
  return identity && std::any_of(identity->unwritten.begin(), identity->unwritten.end(),
                                 [&](const char* f) { return field == f; });
}

bool blank(std::string_view text) {
  return text.find_first_not_of(' ') == std::string_view::npos;
}

// The rows of an old table, held whole or packed.
size_t rowCount(const TableRows& t) {
  return t.rows.size();
}

const std::vector<std::string>& rowAt(const TableRows& t, size_t i) {
  return t.rows[i];
}

size_t rowCount(const PackedTable& t) {
  return t.rows.size();
}

const std::vector<std::string_view>& rowAt(const PackedTable& t, size_t i) {
  return t.rows.row(i);
}

// The codes of an old table's rows, packed and sorted, for matching the new
// rows to them: a few bytes a row beyond the codes' texts.
class OldCodes {
 public:
  // The codes of rows 0 to `rows` - 1, as `codeOf` gives them.
  OldCodes(size_t rows, const std::function<std::string(size_t)>& codeOf)
      : ends_(rows), order_(rows), taken_(rows, 0) {
    for (size_t i = 0; i < rows; ++i) {
      chars_ += codeOf(i);
      ends_[i] = chars_.size();
      order_[i] = static_cast<uint32_t>(i);
    }
    // By code, and in table order within a code.
    std::stable_sort(order_.begin(), order_.end(),
                     [&](uint32_t a, uint32_t b) { return code(a) < code(b); });
  }

  // The first row of `code` not taken yet, now taken; nothing when none is
  // left.
  std::optional<size_t> take(std::string_view wanted) {
    const auto first =
        std::lower_bound(order_.begin(), order_.end(), wanted,
                         [&](uint32_t row, std::string_view c) { return code(row) < c; });
    if (first == order_.end() || code(*first) != wanted)
      return std::nullopt;
    const auto group = static_cast<size_t>(first - order_.begin());
    const size_t next = group + taken_[group];
    if (next >= order_.size() || code(order_[next]) != wanted)
      return std::nullopt;
    ++taken_[group];
    return order_[next];
  }

 private:
  std::string_view code(size_t row) const {
    const size_t begin = row == 0 ? 0 : ends_[row - 1];
    return std::string_view(chars_).substr(begin, ends_[row] - begin);
  }

  std::string chars_;
  std::vector<size_t> ends_;   // of each row's code in chars_
  std::vector<size_t> order_;  // the rows by code
  std::vector<size_t> taken_;  // at the first of a code in order_: how many are taken
};

// The new table's rows, from `walk`, against the old table's.
template <typename Before>
TableChanges compare(const Before* before, const std::string& table,
                     const std::vector<std::string>& fields, const RowWalk& walk) {
  TableChanges changes;
  changes.table = table;
  const Identity* identity = identityOf(table);
  if (!before || !before->exists) {
    walk([&](const std::vector<std::string>& row) {
      ++changes.after;
      changes.added.push_back(nameOf(fields, row, identity));
    });
    return changes;
  }
  changes.existed = true;
  if (!before->unreadable.empty()) {
    changes.unreadable = before->unreadable;
    walk([&](const std::vector<std::string>&) { ++changes.after; });
    return changes;
  }
  const size_t oldRows = rowCount(*before);
  changes.before = oldRows;

  // The old rows of each code, in order, each taken by the first new row of
  // its code still waiting.
  OldCodes codes(
      oldRows, [&](size_t i) { return nameOf(before->fields, rowAt(*before, i), identity).code; });
  std::vector<bool> matched(oldRows, false);
  // The fields both tables have that the export writes: compared.
  std::vector<std::pair<size_t, size_t>> compared;
  std::vector<std::string> comparedNames;
  walk([&](const std::vector<std::string>& row) {
    if (changes.after++ == 0) {
      for (size_t j = 0; j < fields.size(); ++j) {
        const std::optional<size_t> i = column(before->fields, fields[j]);
        if (i && !isUnwritten(identity, fields[j])) {
          compared.emplace_back(*i, j);
          comparedNames.push_back(fields[j]);
        }
      }
    }
    const RowName name = nameOf(fields, row, identity);
    const std::optional<size_t> found = codes.take(name.code);
    if (!found) {
      changes.added.push_back(name);
      return;
    }
    const size_t old = *found;
    matched[old] = true;
    ++changes.kept;
    ChangedRow changed{name, {}};
    const auto& oldRow = rowAt(*before, old);
    for (size_t k = 0; k < compared.size(); ++k) {
      const std::string_view oldText =
          compared[k].first < oldRow.size() ? std::string_view(oldRow[compared[k].first]) : "";
      const std::string_view newText =
          compared[k].second < row.size() ? std::string_view(row[compared[k].second]) : "";
      if (oldText != newText)
        changed.fields.push_back(comparedNames[k]);
    }
    if (!changed.fields.empty())
      changes.changed.push_back(std::move(changed));
  });
  for (size_t i = 0; i < oldRows; ++i) {
    if (!matched[i])
      changes.removed.push_back(nameOf(before->fields, rowAt(*before, i), identity));
  }
  // Values the new table will not hold.
  for (size_t i = 0; i < before->fields.size(); ++i) {
    const std::string& field = before->fields[i];
    if (column(fields, field) && !isUnwritten(identity, field))
      continue;
    LostField lost{field, 0};
    for (size_t r = 0; r < oldRows; ++r) {
      const auto& row = rowAt(*before, r);
      if (i < row.size() && !blank(row[i]))
        ++lost.rows;
    }
    if (lost.rows > 0)
      changes.lost.push_back(lost);
  }
  return changes;
}

}  // namespace

Changes compareTables(const std::vector<TableRows>& before, const std::vector<TableRows>& after) {
  Changes changes;
  for (const TableRows& table : after) {
    const auto old = std::find_if(before.begin(), before.end(),
                                  [&](const TableRows& t) { return t.table == table.table; });
    changes.tables.push_back(compare(old == before.end() ? nullptr : &*old, table.table,
                                     table.fields, [&](const auto& visit) {
                                       for (const auto& row : table.rows)
                                         visit(row);
                                     }));
  }
  return changes;
}

TableChanges compareTable(const PackedTable& before, const std::string& table,
                          const std::vector<std::string>& fields, const RowWalk& walk) {
  return compare(&before, table, fields, walk);
}

void PackedRows::add(const std::vector<std::string>& row) {
  size_t size = packed::sizeOf(row.size());
  for (const std::string& text : row)
    size += packed::sizeOf(text.size()) + text.size();
  std::string& block = packed::roomFor(blocks_, size);
  starts_.push_back(static_cast<uint64_t>(blocks_.size() - 1) << 32 | block.size());
  packed::put(block, row.size());
  for (const std::string& text : row) {
    packed::put(block, text.size());
    block += text;
  }
}

const std::vector<std::string_view>& PackedRows::row(size_t i) const {
  const uint64_t start = starts_[i];
  const char* at = blocks_[static_cast<size_t>(start >> 32)].data() + (start & 0xFFFFFFFFu);
  cells_.resize(packed::take(at));
  for (std::string_view& cell : cells_) {
    const size_t length = packed::take(at);
    cell = std::string_view(at, length);
    at += length;
  }
  return cells_;
}

std::vector<const TableChanges*> shrinkingTables(const Changes& changes) {
  std::vector<const TableChanges*> shrinking;
  for (const TableChanges& t : changes.tables) {
    if (t.before == 0)
      continue;
    if (t.after == 0 || t.kept * 2 < t.before)
      shrinking.push_back(&t);
  }
  return shrinking;
}

}  // namespace tts::exporting
