#include "export/table_changes.h"

#include <algorithm>
#include <map>
#include <optional>
#include <utility>

#include "export/tables.h"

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

std::optional<size_t> column(const TableRows& t, const std::string& field) {
  const auto found = std::find(t.fields.begin(), t.fields.end(), field);
  if (found == t.fields.end())
    return std::nullopt;
  return static_cast<size_t>(found - t.fields.begin());
}

std::string cell(const TableRows& t, const std::vector<std::string>& row, const char* field) {
  const std::optional<size_t> at = column(t, field);
  return at && *at < row.size() ? row[*at] : std::string();
}

RowName nameOf(const TableRows& t, const std::vector<std::string>& row, const Identity* identity) {
  RowName name;
  if (!identity)
    return {row.empty() ? std::string() : row.front(), std::string()};
  for (size_t i = 0; i < identity->key.size(); ++i)
    name.code += (i ? "/" : "") + cell(t, row, identity->key[i]);
  name.name = cell(t, row, identity->name);
  return name;
}

bool isUnwritten(const Identity* identity, const std::string& field) {
  return identity && std::any_of(identity->unwritten.begin(), identity->unwritten.end(),
                                 [&](const char* f) { return field == f; });
}

bool blank(const std::string& text) {
  return text.find_first_not_of(' ') == std::string::npos;
}

TableChanges compare(const TableRows* before, const TableRows& after) {
  TableChanges changes;
  changes.table = after.table;
  changes.after = after.rows.size();
  const Identity* identity = identityOf(after.table);
  if (!before || !before->exists) {
    for (const auto& row : after.rows)
      changes.added.push_back(nameOf(after, row, identity));
    return changes;
  }
  changes.existed = true;
  if (!before->unreadable.empty()) {
    changes.unreadable = before->unreadable;
    return changes;
  }
  changes.before = before->rows.size();

  // The old rows of each code, in order, each taken by the first new row of
  // its code still waiting.
  std::map<std::string, std::vector<size_t>> oldByCode;
  for (size_t i = 0; i < before->rows.size(); ++i)
    oldByCode[nameOf(*before, before->rows[i], identity).code].push_back(i);
  std::map<std::string, size_t> taken;
  std::vector<bool> matched(before->rows.size(), false);
  // The fields both tables have that the export writes: compared.
  std::vector<std::pair<size_t, size_t>> compared;
  std::vector<std::string> comparedNames;
  for (size_t j = 0; j < after.fields.size(); ++j) {
    const std::optional<size_t> i = column(*before, after.fields[j]);
    if (i && !isUnwritten(identity, after.fields[j])) {
      compared.emplace_back(*i, j);
      comparedNames.push_back(after.fields[j]);
    }
  }
  for (const auto& row : after.rows) {
    const RowName name = nameOf(after, row, identity);
    auto olds = oldByCode.find(name.code);
    size_t& next = taken[name.code];
    if (olds == oldByCode.end() || next >= olds->second.size()) {
      changes.added.push_back(name);
      continue;
    }
    const size_t old = olds->second[next++];
    matched[old] = true;
    ++changes.kept;
    ChangedRow changed{name, {}};
    for (size_t k = 0; k < compared.size(); ++k) {
      const auto& oldRow = before->rows[old];
      const std::string oldText =
          compared[k].first < oldRow.size() ? oldRow[compared[k].first] : std::string();
      const std::string newText = compared[k].second < row.size() ? row[compared[k].second] : "";
      if (oldText != newText)
        changed.fields.push_back(comparedNames[k]);
    }
    if (!changed.fields.empty())
      changes.changed.push_back(std::move(changed));
  }
  for (size_t i = 0; i < before->rows.size(); ++i) {
    if (!matched[i])
      changes.removed.push_back(nameOf(*before, before->rows[i], identity));
  }
  // Values the new table will not hold.
  for (size_t i = 0; i < before->fields.size(); ++i) {
    const std::string& field = before->fields[i];
    if (column(after, field) && !isUnwritten(identity, field))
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
    changes.tables.push_back(compare(old == before.end() ? nullptr : &*old, table));
  }
  return changes;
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
