#include "export/old_tables.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

#include "dbase/table.h"
#include "export/old_codes.h"
#include "export/row_identity.h"
#include "system/error.h"
#include "system/files.h"
#include "system/text.h"

namespace tts::exporting {

namespace {

bool holdsTable(const std::string& folder, const std::string& name) {
  for (const std::string& entry : files::list(folder)) {
    if (equalIgnoringCase(entry, name + ".DBF"))
      return true;
  }
  return false;
}

// One of the two tables, open, or why it could not be.
struct Opened {
  bool exists = false;
  std::string unreadable;
  std::optional<dbase::Table> table;
  std::vector<std::string> fields;

  // `staged`: the export's own table, written and closed by this run.
  Opened(const std::string& folder, const std::string& name, bool staged) {
    exists = holdsTable(folder, name);
    if (!exists)
      return;
    try {
      table.emplace(folder, name, dbase::Access::Shared);
      if (staged)
        table->openWritten();
      else
        table->open();
      for (const dbase::FieldInfo& field : table->fields())
        fields.push_back(field.name);
    } catch (const Error& e) {
      fail(e);
    }
  }

  void fail(const Error& e) {
    table.reset();
    fields.clear();
    unreadable = e.what();
  }

  // The index of the field named exactly `name`.
  std::optional<int> column(const std::string& name) const {
    for (size_t i = 0; i < fields.size(); ++i) {
      if (fields[i] == name)
        return static_cast<int>(i);
    }
    return std::nullopt;
  }
};

// How a table's rows are named: the columns of the code and of the name.
class Namer {
 public:
  Namer(const Opened& t, const RowIdentity* identity) : table_(*t.table) {
    if (!identity) {
      key_.push_back(t.fields.empty() ? std::nullopt : std::optional<int>(0));
      return;
    }
    for (const char* field : identity->key)
      key_.push_back(t.column(field));
    name_ = t.column(identity->name);
  }

  // The current row's code, into `code`.
  void code(std::string& code) const {
    code.clear();
    for (size_t i = 0; i < key_.size(); ++i) {
      if (i)
        code += '/';
      if (key_[i])
        code += table_.asView(*key_[i]);
    }
  }

  RowName name() const {
    RowName row;
    code(row.code);
    if (name_)
      row.name = table_.asView(*name_);
    return row;
  }

 private:
  const dbase::Table& table_;
  std::vector<std::optional<int>> key_;
  std::optional<int> name_;
};

// Which table a comparison was reading when it failed.
enum class Reading { Replaced, Staged };

// The rows of `after` against those of `before`, both open; `after` null
// stands for a new table without fields or rows. Throws what reading the
// tables throws, `reading` saying which one was read.
TableChanges compareOpen(Opened& before, Opened* after, const RowIdentity* identity,
                         const std::string& table, Reading& reading) {
  TableChanges changes;
  changes.table = table;
  changes.existed = true;
  const std::vector<std::string> noFields;
  const std::vector<std::string>& fields = after ? after->fields : noFields;
  dbase::Table& old = *before.table;

  // Old fields the new table will not hold, and the fields compared: those
  // both tables have that the export writes.
  std::vector<std::pair<int, LostField>> losing;
  for (size_t i = 0; i < before.fields.size(); ++i) {
    const std::string& field = before.fields[i];
    if (!after || !after->column(field) || isUnwritten(identity, field))
      losing.emplace_back(static_cast<int>(i), LostField{field, 0});
  }
  std::vector<std::pair<int, int>> compared;
  for (size_t j = 0; j < fields.size(); ++j) {
    const std::optional<int> i = before.column(fields[j]);
    if (i && !isUnwritten(identity, fields[j]))
      compared.emplace_back(*i, static_cast<int>(j));
  }

  dbase::Table* now = after ? &*after->table : nullptr;
  const bool sameLayout = now && old.sameLayout(*now);
  std::vector<uint32_t> records;  // of the old rows, in table order
  records.reserve(old.recordCount());
  auto countLost = [&] {
    for (auto& [i, lost] : losing) {
      if (!blank(old.asView(i)))
        ++lost.rows;
    }
  };

  // Rows that stand where they stood, with the same bytes, are matched
  // without reading their codes: up to the first row that differs, each
  // code comes as often in one table as in the other, so its n-th row in
  // the new one is its n-th in the old one.
  reading = Reading::Replaced;
  old.first();
  if (now) {
    reading = Reading::Staged;
    now->first();
  }
  size_t alike = 0;
  while (sameLayout) {
    reading = Reading::Replaced;
    if (old.eof())
      break;
    const std::string_view oldBytes = old.recordBytes();
    reading = Reading::Staged;
    if (now->eof() || now->recordBytes() != oldBytes)
      break;
    reading = Reading::Replaced;
    records.push_back(static_cast<uint32_t>(old.recordNumber()));
    countLost();
    ++alike;
    old.next();
    reading = Reading::Staged;
    now->next();
  }
  changes.kept = alike;
  changes.after = alike;

  // The other old rows: their codes, record numbers and lost values.
  reading = Reading::Replaced;
  const Namer oldNames(before, identity);
  OldCodes codes;
  codes.reserve(old.recordCount());
  codes.skip(alike);
  std::string code;
  for (; !old.eof(); old.next()) {
    oldNames.code(code);
    codes.add(code);
    records.push_back(static_cast<uint32_t>(old.recordNumber()));
    countLost();
  }
  changes.before = records.size();
  std::vector<bool> matched(records.size(), false);
  std::fill(matched.begin(), matched.begin() + static_cast<std::ptrdiff_t>(alike), true);

  // The other new rows, matched by their codes.
  if (now) {
    reading = Reading::Staged;
    const Namer newNames(*after, identity);
    for (; !now->eof(); now->next()) {
      ++changes.after;
      newNames.code(code);
      const std::optional<size_t> found = codes.take(code);
      if (!found) {
        changes.added.push_back(newNames.name());
        continue;
      }
      matched[*found] = true;
      ++changes.kept;
      old.moveTo(records[*found]);
      if (sameLayout && old.recordBytes() == now->recordBytes())
        continue;
      ChangedRow changed;
      for (const auto& [i, j] : compared) {
        if (old.asView(i) != now->asView(j))
          changed.fields.push_back(fields[static_cast<size_t>(j)]);
      }
      if (!changed.fields.empty()) {
        changed.row = newNames.name();
        changes.changed.push_back(std::move(changed));
      }
    }
  }
  reading = Reading::Replaced;
  for (size_t i = 0; i < records.size(); ++i) {
    if (matched[i])
      continue;
    old.moveTo(records[i]);
    changes.removed.push_back(oldNames.name());
  }
  for (auto& [i, lost] : losing) {
    if (lost.rows > 0)
      changes.lost.push_back(std::move(lost));
  }
  return changes;
}

}  // namespace

TableChanges compareTableFiles(const std::string& oldFolder, const std::string& newFolder,
                               const std::string& name) {
  const RowIdentity* identity = identityOf(name);
  Opened after(newFolder, name, true);
  Opened before(oldFolder, name, false);
  // The comparison only informs: a table that cannot be read is told in it,
  // and the export goes on to replace it, as it always did (or stops at the
  // commit's own check of a table another program holds). A staged table
  // that fails while it is read counts as one without rows.
  Opened* staged = after.table ? &after : nullptr;
  while (before.table) {
    Reading reading = Reading::Replaced;
    try {
      return compareOpen(before, staged, identity, name, reading);
    } catch (const Error& e) {
      if (reading == Reading::Staged && staged)
        staged = nullptr;
      else
        before.fail(e);
    }
  }
  // Missing: every new row is added. Unreadable: the new rows only counted.
  TableChanges changes;
  changes.table = name;
  changes.existed = before.exists;
  changes.unreadable = before.unreadable;
  if (!staged)
    return changes;
  try {
    const Namer names(after, identity);
    for (after.table->first(); !after.table->eof(); after.table->next()) {
      ++changes.after;
      if (!before.exists)
        changes.added.push_back(names.name());
    }
  } catch (const Error&) {
    changes.after = 0;
    changes.added.clear();
  }
  return changes;
}

}  // namespace tts::exporting
