/*
 * Wraps the rows of the interchange document's lists as Records. Each Record knows its list, its
 * position from 1, and its values, and converts values from the document's UTF-8 into the system's
 * ANSI text on request. During Record::walk, one Record borrows each row the walk hands it, so a
 * visit copies nothing, while copying a Record takes the row's values along. Lists reads chosen
 * lists up front, from a file or an open document, and serves them by seq. forEachRecord and
 * recordsOf read straight from a document on each call.
 */
#include "interchange/records.h"

#include <algorithm>

#include "system/error.h"
#include "system/text.h"

namespace tts {

namespace {

// Builds the tail of the missing-value message. For example, a count of 3 gives "positions 0 to
// 2", and a count of 0 says the record has no values.
std::string valuesHeld(size_t count) {
  if (count == 0)
    return "el registro no tiene valores";
  if (count == 1)
    return "el registro tiene 1 valor, en la posición 0";
  return "el registro tiene " + std::to_string(count) + " valores, en las posiciones 0 a " +
         std::to_string(count - 1);
}

}  // namespace

std::string listsPath(const std::string& seq) {
  // For example, a seq of "A1" gives /SERVICIO/SALIDAS/listasal[@seq="A1"]. The seq is ANSI, so it
  // is converted before it joins the UTF-8 path.
  return "/SERVICIO/SALIDAS/listasal[@seq=\"" + utf8FromAnsi(seq) + "\"]";
}

Record::Record(std::string list, size_t number, xml::Row values)
    : list_(std::move(list)), number_(number), values_(std::move(values)) {}

// Takes the values from row() rather than values_, because during a walk values_ is empty and the
// values live in the borrowed row. recordsOf relies on this to keep the rows after the walk ends.
Record::Record(const Record& other)
    : list_(other.list_), number_(other.number_), values_(other.row()) {}

Record& Record::operator=(const Record& other) {
  if (this != &other) {
    list_ = other.list_;
    number_ = other.number_;
    values_ = other.row();
    // The assigned record now owns its values, so it must stop pointing at any borrowed row.
    borrowed_ = nullptr;
  }
  return *this;
}

// Throws the Spanish error naming the list, the record number and which positions the record does
// have.
void Record::missing(size_t position) const {
  throw Error("La lista " + list_ + ", registro " + std::to_string(number_) +
              ", no tiene el valor de la posición " + std::to_string(position) + ": " +
              valuesHeld(row().size()));
}

Error valueError(const Record& record, const std::string& what, const std::string& meaning) {
  return Error(what + " (lista " + record.list() + ", registro " + std::to_string(record.number()) +
               ": " + meaning + ")");
}

// On failure, the conversion message gets the record's list and number and what the value means.
int32_t integerIn(const Record& record, std::string_view text, const std::string& meaning) {
  int32_t value = 0;
  if (!tryToInteger(text, value))
    throw valueError(record, conversionErrorMessage(text), meaning);
  return value;
}

std::string Record::value(size_t position) const {
  check(position);
  return ansiFromUtf8(trimmedView(row().text(position)));
}

// The returned view points into buffer, so it lasts only while buffer is unchanged.
std::string_view Record::converted(std::string_view utf8, std::string& buffer) {
  buffer = ansiFromUtf8(utf8);
  return buffer;
}

std::string Record::utf8Value(size_t position) const {
  check(position);
  return std::string(trimmedView(row().text(position)));
}

// For example, a value with one '?' of its own and two characters the code page lacks gives 3
// marks after conversion minus 1 before, so 2.
size_t Record::replaced(size_t position) const {
  check(position);
  // The conversion gives "?" for a character it lacks: the question marks it
  // adds are the characters replaced.
  const std::string_view utf8 = trimmedView(row().text(position));
  const std::string ansi = ansiFromUtf8(utf8);
  auto marks = [](std::string_view text) {
    return static_cast<size_t>(std::count(text.begin(), text.end(), '?'));
  };
  return marks(ansi) - marks(utf8);
}

std::optional<std::string> Record::name(size_t position) const {
  check(position);
  // The name comes from the value's attribute, not its text; a value without that attribute gives
  // nothing.
  const std::optional<std::string_view> dato = row().attribute(position);
  if (!dato)
    return std::nullopt;
  return ansiFromUtf8(*dato);
}

void Record::walk(const std::string& seq, const RowWalk& walk,
                  const std::function<void(const Record&)>& visit) {
  // One Record serves the whole walk. Its number counts up from 0, so the first row is record 1,
  // and only the borrowed pointer changes from row to row.
  Record record(seq, 0, xml::Row());
  walk([&](const xml::Row& values) {
    ++record.number_;
    record.borrowed_ = &values;  // the walk's row, valid during the visit
    visit(record);
  });
}

void forEachRecord(const xml::Document& doc, const std::string& seq,
                   const std::function<void(const Record&)>& visit) {
  Record::walk(
      seq,
      [&](const auto& row) { doc.forEachRow(listsPath(seq), "listasal", "salida", "dato", row); },
      visit);
}

std::vector<Record> recordsOf(const xml::Document& doc, const std::string& seq) {
  std::vector<Record> records;
  forEachRecord(doc, seq, [&](const Record& record) { records.push_back(record); });
  return records;
}

Lists::Lists(std::vector<std::string> seqs, std::vector<xml::RowList> rows, std::string rootName)
    : rootName_(std::move(rootName)), seqs_(std::move(seqs)), rows_(std::move(rows)) {}

Lists Lists::read(const std::string& path, const std::vector<std::string>& seqs) {
  std::vector<std::string> paths;
  for (const std::string& seq : seqs)
    paths.push_back(listsPath(seq));
  std::string root;
  // The root element's name comes back through the pointer and is converted to ANSI like the other
  // texts.
  std::vector<xml::RowList> rows = xml::readRows(path, paths, "listasal", "salida", "dato", &root);
  return Lists(seqs, std::move(rows), ansiFromUtf8(root));
}

Lists Lists::of(const xml::Document& doc, const std::vector<std::string>& seqs) {
  std::vector<xml::RowList> rows(seqs.size());
  for (size_t i = 0; i < seqs.size(); ++i) {
    doc.forEachRow(listsPath(seqs[i]), "listasal", "salida", "dato",
                   [&](const xml::Row& row) { rows[i].add(row); });
    // A list element with no rows is still marked found, so holds tells an empty list from an
    // absent one.
    if (!doc.selectNodes(listsPath(seqs[i])).empty())
      rows[i].setFound();
  }
  const xml::NodePtr root = doc.documentElement();
  // A document with no root element gives an empty root name.
  return Lists(seqs, std::move(rows), root ? ansiFromUtf8(root->name()) : std::string());
}

const xml::RowList& Lists::rowsOf(const std::string& seq) const {
  const auto held = std::find(seqs_.begin(), seqs_.end(), seq);
  // Asking for a list that read or of was not given throws; it does not give an empty list.
  if (held == seqs_.end())
    throw Error("La lista " + seq + " no se ha leído del documento");
  return rows_[static_cast<size_t>(held - seqs_.begin())];
}

void Lists::forEachRecord(const std::string& seq,
                          const std::function<void(const Record&)>& visit) const {
  const xml::RowList& rows = rowsOf(seq);
  Record::walk(
      seq, [&](const auto& row) { rows.forEach(row); }, visit);
}

bool Lists::holds(const std::string& seq) const {
  // True when the document had the list element, even with no rows.
  return rowsOf(seq).found();
}

std::vector<Record> Lists::recordsOf(const std::string& seq) const {
  std::vector<Record> records;
  forEachRecord(seq, [&](const Record& record) { records.push_back(record); });
  return records;
}

std::unique_ptr<xml::Document> loadDocument(const std::string& path) {
  // The caller owns the returned document.
  auto doc = xml::createDocument();
  doc->load(path);
  return doc;
}

}  // namespace tts
