#include "dbase/table.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <unordered_map>

#include "dbase/bytes.h"
#include "dbase/cells.h"
#include "dbase/filter.h"
#include "dbase/layout.h"
#include "dbase/messages.h"
#include "dbase/row_filter.h"
#include "dbase/row_reader.h"
#include "dbase/table_file.h"
#include "dbase/values.h"
#include "system/error.h"
#include "system/files.h"
#include "system/text.h"

namespace tts::dbase {

namespace {

constexpr size_t kNoField = static_cast<size_t>(-1);
// Rows posted are held in memory up to this many bytes, then written (see
// Impl::writePosted).
constexpr size_t kPostedBytesHeld = size_t{1} << 20;

char upper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool sameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size())
    return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (upper(a[i]) != upper(b[i]))
      return false;
  }
  return true;
}

std::string tableFileName(std::string name) {
  if (files::namePart(name).find('.') == std::string::npos)
    name += ".DBF";
  return name;
}

// Floats of these fields lose digits on disk, so a row of this session keeps
// the value as set beside its bytes.
bool keepsExact(const Field& field) {
  return field.encoding == Encoding::Digits && field.info.decimals > 0;
}

std::string fieldShape(const Field& field) {
  std::string shape = std::string(1, field.info.type) + " " + std::to_string(field.info.width);
  if (field.encoding == Encoding::Digits)
    shape += "." + std::to_string(field.info.decimals);
  return shape;
}

// The ".cpg" file beside a table file: same name, that extension, any case.
std::string cpgPathOf(const std::string& folder, const std::string& fileName) {
  std::string name = files::namePart(fileName);
  const size_t dot = name.rfind('.');
  if (dot != std::string::npos)
    name.erase(dot);
  return files::findEntry(folder, name + ".cpg");
}

// Decides the code page of the table's text (see textEncoding()), adjusting
// the layout. A .cpg that cannot be read or names an unknown code page is
// passed over.
TextEncoding settleEncoding(Layout& layout, RowReader& rows, const std::string& folder,
                            const std::string& fileName) {
  TextEncoding encoding;
  const std::string cpg = cpgPathOf(folder, fileName);
  if (files::exists(cpg)) {
    try {
      const std::vector<uint8_t> text = files::readAll(cpg);
      if (auto page = codePageOfCpg(
              std::string_view(reinterpret_cast<const char*>(text.data()), text.size()))) {
        layout.codePage = *page;
        encoding.source = TextSource::CodePageFile;
      }
    } catch (const Error&) {
      // An unreadable .cpg leaves the header's word.
    }
  }
  if (encoding.source == TextSource::Header && !layout.codePageDeclared) {
    std::vector<uint8_t> text;
    for (size_t row = 0; row < layout.recordCount; ++row) {
      const uint8_t* r = rows.record(row);
      for (const Field& f : layout.fields) {
        if (f.encoding == Encoding::Text)
          text.insert(text.end(), r + f.offset, r + f.offset + f.info.width);
      }
    }
    if (isMultiByteUtf8(text)) {
      layout.codePage = CodePage::Utf8;
      encoding.source = TextSource::Guessed;
    }
  }
  encoding.name = codePageName(layout.codePage);
  return encoding;
}

// The header of the table file: its first bytes, up to the end of the
// header (or of the file, when shorter).
std::vector<uint8_t> readHead(TableFile& file, uint64_t fileSize) {
  constexpr size_t kFirstRead = 4096;
  std::vector<uint8_t> head(static_cast<size_t>(std::min<uint64_t>(fileSize, kFirstRead)));
  head.resize(file.read(0, head.data(), head.size()));
  if (head.size() >= kHeaderSize) {
    const size_t length = le16(head.data() + header::kHeaderLength);
    if (length > head.size() && length <= fileSize) {
      head.resize(length);
      head.resize(file.read(0, head.data(), head.size()));
    }
  }
  return head;
}

}  // namespace

struct Table::Impl {
  std::string folder;
  std::string fileName;
  Access access;
  std::string path;
  std::string label;  // the path as messages show it

  std::unique_ptr<TableFile> file;
  std::vector<uint8_t> head;  // the file's header as read at open
  mutable RowReader reader;   // its records, read as they are needed
  Layout layout;
  TextEncoding encoding;
  std::vector<FieldInfo> infos;
  size_t diskRows = 0;
  size_t deletedRows = 0;
  std::vector<uint8_t> added;  // rows posted and not yet written, encoded
  bool spilled = false;        // rows posted since open went to the file
  // The floats as set of posted rows still in memory, by (row, field) key,
  // in the order they were posted (so by key).
  std::vector<std::pair<uint64_t, double>> exact;
  std::vector<uint8_t> blankRecord;  // a new row before anything is set

  size_t current = 0;  // row index; rowCount() at end-of-file

  // The row being appended.
  bool editing = false;
  bool modified = false;
  std::vector<uint8_t> scratch;
  std::vector<std::optional<double>> scratchExact;
  std::vector<bool> overflow;
  // Whether any store into the pending row kept a float as set, or did not
  // fit: most rows have none, and post() then looks at no field for them.
  bool anyExact = false;
  bool anyOverflow = false;

  mutable std::vector<std::string> viewTexts;  // asView() of converted fields, by field

  std::string filterText;
  std::optional<FilterExpression> filter;
  bool filtered = false;
  size_t filterField = kNoField;

  // The rows on disk grouped by the text of one field, built at the first
  // filtered move and kept while the table stays open (rows on disk never
  // change then; posted rows are tested one by one). A filter that changes for
  // every teacher then costs a look-up instead of a pass over the table.
  mutable size_t indexedField = kNoField;
  mutable std::unordered_map<std::string, std::vector<uint32_t>> rowsByText;
  // The rows of the filter's value in rowsByText, once looked up: a walk
  // through them moves row by row without looking the value up again.
  // Forgotten whenever the filter, its field or the index changes.
  mutable const std::vector<uint32_t>* passingRows = nullptr;

  Impl(std::string folderIn, std::string name, Access accessIn)
      : folder(std::move(folderIn)), fileName(tableFileName(std::move(name))), access(accessIn) {
    path = files::findEntry(folder, fileName);
    label = files::pathForMessage(path);
  }

  bool isOpen() const { return file != nullptr; }

  void requireOpen() const {
    if (!isOpen())
      throw Error(messages::notOpen(label));
  }

  size_t fieldCount() const { return layout.fields.size(); }
  size_t rowCount() const { return diskRows + added.size() / layout.recordLength; }

  const uint8_t* record(size_t row) const {
    if (row < diskRows)
      return reader.record(row);
    return added.data() + (row - diskRows) * layout.recordLength;
  }

  uint64_t exactKey(size_t row, size_t index) const { return row * fieldCount() + index; }

  std::optional<double> exactOf(size_t row, size_t index) const {
    const uint64_t key = exactKey(row, index);
    const auto found =
        std::lower_bound(exact.begin(), exact.end(), key,
                         [](const auto& held, uint64_t k) { return held.first < k; });
    if (found == exact.end() || found->first != key)
      return std::nullopt;
    return found->second;
  }

  const Field& field(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= fieldCount()) {
      throw Error(messages::noField(label, "#" + std::to_string(index)));
    }
    return layout.fields[static_cast<size_t>(index)];
  }

  int indexOf(std::string_view name) const { return indexIn(layout, name); }

  int indexIn(const Layout& where, std::string_view name) const {
    if (const std::optional<int> found = findIn(where, name))
      return *found;
    throw Error(messages::noField(label, name));
  }

  static std::optional<int> findIn(const Layout& where, std::string_view name) {
    for (size_t i = 0; i < where.fields.size(); ++i) {
      if (sameName(where.fields[i].info.name, name))
        return static_cast<int>(i);
    }
    return std::nullopt;
  }

  // The current row's field: its bytes and, for rows of this session, the
  // float as set.
  Cell cell(int index) const {
    requireOpen();
    const Field& f = field(index);
    const auto i = static_cast<size_t>(index);
    if (editing)
      return {f, scratch.data(), layout.codePage, keepsExact(f) ? scratchExact[i] : std::nullopt};
    if (current >= diskRows && current >= rowCount())
      throw Error(messages::noCurrentRow(label));
    Cell c{f, record(current), layout.codePage, std::nullopt};
    if (current >= diskRows && !exact.empty() && keepsExact(f))
      c.exact = exactOf(current, i);
    return c;
  }

  // Filter and deletion: whether a row is visible.
  bool passes(size_t row) const {
    if (filterField == kNoField)
      return rowPasses(record(row), {}, layout.codePage);
    const Field& f = layout.fields[filterField];
    std::optional<double> kept;
    if (row >= diskRows && !exact.empty() && keepsExact(f))
      kept = exactOf(row, filterField);
    return rowPasses(record(row), {&f, filter->value}, layout.codePage, kept);
  }

  // The visible rows on disk whose filter field reads as the filter's value,
  // in record order.
  const std::vector<uint32_t>& diskRowsPassing() const {
    if (passingRows && indexedField == filterField)
      return *passingRows;
    if (indexedField != filterField) {
      rowsByText.clear();
      const Field& f = layout.fields[filterField];
      for (size_t row = 0; row < diskRows; ++row) {
        const uint8_t* r = record(row);
        if (r[0] != kDeletedRecord)
          rowsByText[cellText(f, r, layout.codePage)].push_back(static_cast<uint32_t>(row));
      }
      indexedField = filterField;
    }
    static const std::vector<uint32_t> kNone;
    auto found = rowsByText.find(filter->value);
    passingRows = found == rowsByText.end() ? &kNone : &found->second;
    return *passingRows;
  }

  void forgetRowIndex() {
    indexedField = kNoField;
    passingRows = nullptr;
    rowsByText.clear();
  }

  size_t seek(size_t from) const {
    const size_t rows = rowCount();
    if (filterField != kNoField && from < diskRows) {
      const std::vector<uint32_t>& passing = diskRowsPassing();
      auto next = std::lower_bound(passing.begin(), passing.end(), from);
      if (next != passing.end())
        return *next;
      from = diskRows;
    }
    while (from < rows && !passes(from))
      ++from;
    return from;
  }

  // The field the filter compares in a table of this layout; none when no
  // filter applies.
  size_t filterFieldIn(const Layout& where, bool on) const {
    if (!on || !filter)
      return kNoField;
    return static_cast<size_t>(indexIn(where, filter->field));
  }

  void applyFilter(bool on) {
    size_t index = filterFieldIn(layout, on);
    browseMode();
    filtered = on;
    filterField = index;
    passingRows = nullptr;
    current = seek(0);
  }

  // As the engine leaves a pending row when moving: posted when something was
  // set in it, dropped otherwise.
  void browseMode() {
    if (!editing)
      return;
    if (modified) {
      post();
    } else {
      editing = false;
    }
  }

  void post() {
    requireOpen();
    if (!editing)
      throw Error(messages::notEditing(label));
    for (size_t i = 0; anyOverflow && i < fieldCount(); ++i) {
      if (!overflow[i])
        continue;
      const Field& f = layout.fields[i];
      throw Error(messages::cannotStore(
          label, f.info.name,
          messages::numberDoesNotFit(formatNumber(*scratchExact[i]), fieldShape(f))));
    }
    const size_t row = rowCount();
    // The room for every row held is taken at the first: growing it row by
    // row would copy the rows and touch twice the memory.
    if (added.capacity() == 0)
      added.reserve(kPostedBytesHeld + scratch.size());
    added.insert(added.end(), scratch.begin(), scratch.end());
    for (size_t i = 0; anyExact && i < fieldCount(); ++i) {
      if (scratchExact[i] && keepsExact(layout.fields[i]))
        exact.emplace_back(exactKey(row, i), *scratchExact[i]);
    }
    editing = false;
    current = row;
    if (added.size() >= kPostedBytesHeld)
      writePosted();
  }

  // Posted rows go to the file, past the records the header counts, once they
  // pass kPostedBytesHeld: a table of any size takes the same memory while it
  // is written. The header still counts the records it counted at open until
  // close() stamps the new count, so a write cut short leaves the old table.
  // The rows written are read back from the file like the others.
  void writePosted() {
    const uint64_t dataEnd =
        layout.headerLength + static_cast<uint64_t>(diskRows) * layout.recordLength;
    file->write(dataEnd, added.data(), added.size());
    diskRows += added.size() / layout.recordLength;
    added.clear();
    // Rows on the file read as stored: their floats as set are of no more use.
    exact.clear();
    spilled = true;
    forgetRowIndex();
    reader.start(file.get(), layout.headerLength, layout.recordLength, diskRows,
                 static_cast<uint32_t>(diskRows), label);
  }

  void requireEditing() const {
    requireOpen();
    if (!editing)
      throw Error(messages::notEditing(label));
  }

  // The index of a field of the pending row, by name.
  int settableIndex(std::string_view name) const {
    requireEditing();
    return indexOf(name);
  }

  // Sets the pending row's field `at` with `store` (one of values.h) and its
  // value, keeping what it leaves beside the bytes.
  template <typename Store, typename... Value>
  void set(int at, Store store, const Value&... value) {
    requireEditing();
    const Field& f = field(at);
    if (!writable(f)) {
      throw Error(
          messages::cannotStore(label, f.info.name, messages::typeNotWritable(f.info.type)));
    }
    keep(static_cast<size_t>(at), store(f, scratch.data(), layout.codePage, value...));
  }

  // What a store into field `i` of the pending row leaves beside its bytes.
  void keep(size_t i, const Stored& stored) {
    modified = true;
    scratchExact[i] = stored.exact;
    overflow[i] = stored.overflow;
    anyExact = anyExact || stored.exact;
    anyOverflow = anyOverflow || stored.overflow;
  }
};

void createTable(const std::string& path, const std::vector<FieldDef>& fields) {
  const std::string resolved = files::findEntry(files::folderPart(path), files::namePart(path));
  const Layout layout = layoutFor(fields, files::pathForMessage(resolved));
  std::vector<uint8_t> bytes = headerBytes(layout, 0, today());
  bytes.push_back(kEndOfData);
  TableFile file(resolved);
  file.write(0, bytes.data(), bytes.size());
  file.close();
}

Table::Table(std::string folder, std::string name, Access access)
    : impl_(std::make_unique<Impl>(std::move(folder), std::move(name), access)) {}

Table::~Table() {
  try {
    close();
  } catch (...) {
    // A destructor reports nothing; callers that need the outcome call close().
  }
}

void Table::open() {
  open(true);
}

void Table::openWritten() {
  open(false);
}

void Table::open(bool scan) {
  Impl& t = *impl_;
  if (t.isOpen())
    return;
  t.path = files::findEntry(t.folder, t.fileName);
  t.label = files::pathForMessage(t.path);
  auto file = std::make_unique<TableFile>(t.path, t.access);
  const uint64_t fileSize = file->size();
  std::vector<uint8_t> head = readHead(*file, fileSize);
  Layout layout = parseHeader(head, fileSize, t.label);
  RowReader reader;
  reader.start(file.get(), layout.headerLength, layout.recordLength, layout.recordCount,
               layout.recordCount, t.label);
  // One pass over the records: some writers end the data early with the end
  // marker on a record boundary; deleted records are counted.
  size_t deletedRows = 0;
  for (size_t row = 0; scan && row < layout.recordCount; ++row) {
    const uint8_t flag = reader.record(row)[0];
    if (flag == kEndOfData) {
      layout.recordCount = static_cast<uint32_t>(row);
      break;
    }
    if (flag == kDeletedRecord)
      ++deletedRows;
  }
  TextEncoding encoding = settleEncoding(layout, reader, t.folder, t.fileName);
  const size_t filterField = t.filterFieldIn(layout, t.filtered);

  t.head = std::move(head);
  t.reader = std::move(reader);
  t.layout = std::move(layout);
  t.blankRecord.clear();
  t.encoding = std::move(encoding);
  t.infos.clear();
  for (const Field& f : t.layout.fields)
    t.infos.push_back(f.info);
  t.diskRows = t.layout.recordCount;
  t.deletedRows = deletedRows;
  t.added.clear();
  t.spilled = false;
  t.exact.clear();
  t.forgetRowIndex();
  t.editing = false;
  t.filterField = filterField;
  t.file = std::move(file);
  t.current = t.seek(0);
}

void Table::close() {
  Impl& t = *impl_;
  if (!t.isOpen())
    return;
  std::unique_ptr<TableFile> file = std::move(t.file);
  std::vector<uint8_t> added = std::move(t.added);
  const bool spilled = t.spilled;
  const size_t rows = t.diskRows + added.size() / t.layout.recordLength;
  const uint64_t dataEnd =
      t.layout.headerLength + static_cast<uint64_t>(t.diskRows) * t.layout.recordLength;
  uint8_t stamp[header::kStamped];
  std::memcpy(stamp, t.head.data(), sizeof stamp);
  std::vector<uint8_t>().swap(t.head);
  t.reader.stop();
  t.forgetRowIndex();
  t.added.clear();
  t.spilled = false;
  t.exact.clear();
  t.editing = false;
  t.diskRows = 0;
  t.current = 0;
  if (!added.empty() || spilled) {
    added.push_back(kEndOfData);
    // Records first, then the count: a write cut short leaves the old table.
    file->write(dataEnd, added.data(), added.size());
    file->truncate(dataEnd + added.size());
    stampHeader(stamp, static_cast<uint32_t>(rows), today());
    file->write(0, stamp, sizeof stamp);
  }
  file->close();
}

const TextEncoding& Table::textEncoding() const {
  impl_->requireOpen();
  return impl_->encoding;
}

size_t Table::recordNumber() const {
  const Impl& t = *impl_;
  t.requireOpen();
  if (t.current >= t.rowCount())
    throw Error(messages::noCurrentRow(t.label));
  return t.current + 1;
}

void Table::moveTo(size_t number) {
  Impl& t = *impl_;
  t.requireOpen();
  t.browseMode();
  if (number == 0 || number > t.rowCount())
    throw Error(messages::noCurrentRow(t.label));
  t.current = number - 1;
}

bool Table::sameLayout(const Table& other) const {
  const Impl& a = *impl_;
  const Impl& b = *other.impl_;
  a.requireOpen();
  b.requireOpen();
  if (a.layout.codePage != b.layout.codePage || a.layout.recordLength != b.layout.recordLength ||
      a.fieldCount() != b.fieldCount())
    return false;
  for (size_t i = 0; i < a.fieldCount(); ++i) {
    const FieldInfo& x = a.layout.fields[i].info;
    const FieldInfo& y = b.layout.fields[i].info;
    if (x.name != y.name || x.type != y.type || x.width != y.width || x.decimals != y.decimals ||
        a.layout.fields[i].encoding != b.layout.fields[i].encoding)
      return false;
  }
  return true;
}

std::string_view Table::recordBytes() const {
  const Impl& t = *impl_;
  t.requireOpen();
  if (t.editing)
    return std::string_view(reinterpret_cast<const char*>(t.scratch.data()), t.scratch.size());
  if (t.current >= t.rowCount())
    throw Error(messages::noCurrentRow(t.label));
  return std::string_view(reinterpret_cast<const char*>(t.record(t.current)),
                          t.layout.recordLength);
}

bool Table::active() const {
  return impl_->isOpen();
}

const std::string& Table::path() const {
  return impl_->path;
}

const std::vector<FieldInfo>& Table::fields() const {
  impl_->requireOpen();
  return impl_->infos;
}

int Table::fieldIndex(std::string_view name) const {
  impl_->requireOpen();
  return impl_->indexOf(name);
}

std::optional<int> Table::findField(std::string_view name) const {
  impl_->requireOpen();
  return Impl::findIn(impl_->layout, name);
}

void Table::first() {
  Impl& t = *impl_;
  t.requireOpen();
  t.browseMode();
  t.current = t.seek(0);
}

void Table::next() {
  Impl& t = *impl_;
  t.requireOpen();
  t.browseMode();
  if (t.current < t.rowCount())
    t.current = t.seek(t.current + 1);
}

bool Table::eof() const {
  const Impl& t = *impl_;
  t.requireOpen();
  return !t.editing && t.current >= t.rowCount();
}

size_t Table::recordCount() const {
  const Impl& t = *impl_;
  t.requireOpen();
  return t.rowCount() - t.deletedRows;
}

void Table::setFilter(std::string expression) {
  Impl& t = *impl_;
  std::optional<FilterExpression> parsed;
  if (!isBlank(expression)) {
    parsed = parseFilter(expression);
    if (!parsed)
      throw Error(messages::badFilter(t.label, expression));
  }
  const bool apply = t.isOpen() && t.filtered;
  // The field is checked before anything changes.
  const size_t index = apply && parsed ? static_cast<size_t>(t.indexOf(parsed->field)) : kNoField;
  if (apply)
    t.browseMode();
  t.filterText = std::move(expression);
  t.filter = std::move(parsed);
  t.passingRows = nullptr;
  if (apply) {
    t.filterField = index;
    t.current = t.seek(0);
  }
}

void Table::setFiltered(bool on) {
  Impl& t = *impl_;
  if (t.isOpen()) {
    t.applyFilter(on);
  } else {
    t.filtered = on;
  }
}

std::string Table::asString(std::string_view field) const {
  return asString(fieldIndex(field));
}
std::string Table::asString(int index) const {
  return textOfCell(impl_->cell(index));
}
std::string_view Table::asView(int index) const {
  const Impl& t = *impl_;
  // A text field in the system's code page, the usual case: a view of the
  // row's bytes. Anything else, or no row, goes through cell(), which also
  // throws as the other readers do.
  if (t.isOpen() && index >= 0 && static_cast<size_t>(index) < t.fieldCount() &&
      t.layout.codePage == CodePage::Ansi1252) {
    const Field& f = t.layout.fields[static_cast<size_t>(index)];
    if (f.encoding == Encoding::Text) {
      if (t.editing)
        return cellTextView(f, t.scratch.data());
      if (t.current < t.diskRows || t.current < t.rowCount())
        return cellTextView(f, t.record(t.current));
    }
  }
  const Cell c = t.cell(index);
  std::vector<std::string>& texts = t.viewTexts;
  if (texts.size() < t.fieldCount())
    texts.resize(t.fieldCount());
  std::string& text = texts[static_cast<size_t>(index)];
  text = textOfCell(c);
  return text;
}
int32_t Table::asInteger(std::string_view field) const {
  return asInteger(fieldIndex(field));
}
int32_t Table::asInteger(int index) const {
  return integerOfCell(impl_->cell(index), impl_->label);
}
double Table::asFloat(std::string_view field) const {
  return asFloat(fieldIndex(field));
}
double Table::asFloat(int index) const {
  return numberOfCell(impl_->cell(index), impl_->label);
}
bool Table::asBoolean(std::string_view field) const {
  return asBoolean(fieldIndex(field));
}
bool Table::asBoolean(int index) const {
  return booleanOfCell(impl_->cell(index), impl_->label);
}

void Table::append() {
  Impl& t = *impl_;
  t.requireOpen();
  if (!t.file->writable())
    throw Error(messages::readOnly(t.label));
  t.browseMode();
  if (t.blankRecord.size() != t.layout.recordLength) {
    t.blankRecord.assign(t.layout.recordLength, ' ');
    t.blankRecord[0] = kLiveRecord;
    for (const Field& f : t.layout.fields)
      writeBlank(f, t.blankRecord.data());
  }
  t.scratch = t.blankRecord;
  if (t.anyExact || t.scratchExact.size() != t.fieldCount())
    t.scratchExact.assign(t.fieldCount(), std::nullopt);
  if (t.anyOverflow || t.overflow.size() != t.fieldCount())
    t.overflow.assign(t.fieldCount(), false);
  t.anyExact = false;
  t.anyOverflow = false;
  t.editing = true;
  t.modified = false;
}

void Table::setString(std::string_view field, std::string_view value) {
  setString(impl_->settableIndex(field), value);
}

void Table::setString(int at, std::string_view value) {
  Impl& t = *impl_;
  // Text into a text field of the row being written, the usual case: what
  // set() does, without a conversion to choose.
  if (t.editing && at >= 0 && static_cast<size_t>(at) < t.fieldCount()) {
    const auto i = static_cast<size_t>(at);
    const Field& f = t.layout.fields[i];
    if (f.encoding == Encoding::Text) {
      writeText(f, t.scratch.data(), value, t.layout.codePage);
      t.keep(i, {});
      return;
    }
  }
  t.set(at, &storeText, value, t.label);
}

void Table::setInteger(std::string_view field, int32_t value) {
  setInteger(impl_->settableIndex(field), value);
}

void Table::setInteger(int at, int32_t value) {
  setFloat(at, value);
}

void Table::setFloat(std::string_view field, double value) {
  setFloat(impl_->settableIndex(field), value);
}

void Table::setFloat(int at, double value) {
  impl_->set(at, &storeNumber, value);
}

void Table::setBoolean(std::string_view field, bool value) {
  setBoolean(impl_->settableIndex(field), value);
}

void Table::setBoolean(int at, bool value) {
  impl_->set(at, &storeBoolean, value);
}

void Table::post() {
  impl_->post();
}

}  // namespace tts::dbase
