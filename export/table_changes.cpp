/*
 * Compares tables held whole in memory. Each table of the new set is paired with the old one of
 * the same name. Rows are matched by code through OldCodes, the n-th new row of a code going to
 * the n-th old row. The result lists added, removed and changed rows and the old fields whose
 * values the new table drops. shrinkingTables then picks the tables that lost many rows.
 */
#include "export/table_changes.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "export/old_codes.h"
#include "export/row_identity.h"

namespace tts::exporting {

namespace {

std::optional<size_t> column(const std::vector<std::string>& fields, const std::string& field) {
  const auto found = std::find(fields.begin(), fields.end(), field);
  if (found == fields.end())
    return std::nullopt;
  return static_cast<size_t>(found - fields.begin());
}

std::string cell(const std::vector<std::string>& fields, const std::vector<std::string>& row,
                 const char* field) {
  const std::optional<size_t> at = column(fields, field);
  // A field the table lacks, or one past the end of a short row, reads as empty.
  return at && *at < row.size() ? row[*at] : std::string();
}

RowName nameOf(const std::vector<std::string>& fields, const std::vector<std::string>& row,
               const RowIdentity* identity) {
  RowName name;
  // Without an identity, a row's code is its first cell and it has no name.
  if (!identity)
    return {row.empty() ? std::string() : row.front(), std::string()};
  for (size_t i = 0; i < identity->key.size(); ++i)
    name.code += (i ? "/" : "") + cell(fields, row, identity->key[i]);
  name.name = cell(fields, row, identity->name);
  return name;
}

// The rows of `after` against those of `before`.
TableChanges compare(const TableRows* before, const TableRows& after) {
  TableChanges changes;
  changes.table = after.table;
  const RowIdentity* identity = identityOf(after.table);
  const std::vector<std::string>& fields = after.fields;
  changes.after = after.rows.size();
  // With no old table, or a missing one, every new row counts as added.
  if (!before || !before->exists) {
    for (const auto& row : after.rows)
      changes.added.push_back(nameOf(fields, row, identity));
    return changes;
  }
  changes.existed = true;
  // An unreadable old table is given with its reason and without row lists.
  if (!before->unreadable.empty()) {
    changes.unreadable = before->unreadable;
    return changes;
  }
  const size_t oldRows = before->rows.size();
  changes.before = oldRows;

  OldCodes codes;
  for (const auto& row : before->rows)
    codes.add(nameOf(before->fields, row, identity).code);
  std::vector<bool> matched(oldRows, false);
  // The fields both tables have that the export writes: compared.
  std::vector<std::pair<size_t, size_t>> compared;
  for (size_t j = 0; j < fields.size(); ++j) {
    const std::optional<size_t> i = column(before->fields, fields[j]);
    if (i && !isUnwritten(identity, fields[j]))
      compared.emplace_back(*i, j);
  }
  for (const auto& row : after.rows) {
    const RowName name = nameOf(fields, row, identity);
    const std::optional<size_t> found = codes.take(name.code);
    if (!found) {
      changes.added.push_back(name);
      continue;
    }
    matched[*found] = true;
    ++changes.kept;
    ChangedRow changed{name, {}};
    const auto& oldRow = before->rows[*found];
    for (const auto& [i, j] : compared) {
      // A cell missing from a short row compares as empty, so it equals an empty string held in
      // the other table.
      const std::string_view oldText = i < oldRow.size() ? std::string_view(oldRow[i]) : "";
      const std::string_view newText = j < row.size() ? std::string_view(row[j]) : "";
      if (oldText != newText)
        changed.fields.push_back(fields[j]);
    }
    if (!changed.fields.empty())
      changes.changed.push_back(std::move(changed));
  }
  // The old rows that no new row took are the removed ones.
  for (size_t i = 0; i < oldRows; ++i) {
    if (!matched[i])
      changes.removed.push_back(nameOf(before->fields, before->rows[i], identity));
  }
  // Values the new table will not hold.
  for (size_t i = 0; i < before->fields.size(); ++i) {
    const std::string& field = before->fields[i];
    // A field is skipped when the new table has it and the export writes it. The others are
    // counted as lost, and listed only if some old row holds a non-blank value there.
    if (column(fields, field) && !isUnwritten(identity, field))
      continue;
    LostField lost{field, 0};
    for (const auto& row : before->rows) {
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
    // Old tables absent from the new set are not compared; a new table with no old one is passed
    // as null.
    changes.tables.push_back(compare(old == before.end() ? nullptr : &*old, table));
  }
  return changes;
}

// A table is shrinking when it had rows and now has none, or when fewer than half of its old rows
// were kept. For example, 10 old rows with 4 kept gives 4 * 2 = 8 < 10, so it is listed. Tables
// with no old rows counted are never listed.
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
