#include "interchange/records.h"

#include <algorithm>

#include "platform/error.h"
#include "platform/text.h"

namespace tts {

namespace {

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
  return "/SERVICIO/SALIDAS/listasal[@seq=\"" + utf8FromAnsi(seq) + "\"]";
}

Record::Record(std::string list, size_t number, xml::Row values)
    : list_(std::move(list)), number_(number), values_(std::move(values)) {}

void Record::check(size_t position) const {
  if (position < values_.size())
    return;
  throw Error("La lista " + list_ + ", registro " + std::to_string(number_) +
              ", no tiene el valor de la posición " + std::to_string(position) + ": " +
              valuesHeld(values_.size()));
}

std::string Record::value(size_t position) const {
  check(position);
  return ansiFromUtf8(trimmedView(values_.text(position)));
}

size_t Record::replaced(size_t position) const {
  check(position);
  // The conversion gives "?" for a character it lacks: the question marks it
  // adds are the characters replaced.
  const std::string_view utf8 = trimmedView(values_.text(position));
  const std::string ansi = ansiFromUtf8(utf8);
  auto marks = [](std::string_view text) {
    return static_cast<size_t>(std::count(text.begin(), text.end(), '?'));
  };
  return marks(ansi) - marks(utf8);
}

std::optional<std::string> Record::name(size_t position) const {
  check(position);
  const std::optional<std::string_view> dato = values_.attribute(position);
  if (!dato)
    return std::nullopt;
  return ansiFromUtf8(*dato);
}

void forEachRecord(const xml::Document& doc, const std::string& seq,
                   const std::function<void(const Record&)>& visit) {
  Record record(seq, 0, xml::Row());
  doc.forEachRow(listsPath(seq), "listasal", "salida", "dato", [&](const xml::Row& values) {
    ++record.number_;
    record.values_ = values;  // reuses the record's buffers
    visit(record);
  });
}

std::vector<Record> recordsOf(const xml::Document& doc, const std::string& seq) {
  std::vector<Record> records;
  forEachRecord(doc, seq, [&](const Record& record) { records.push_back(record); });
  return records;
}

std::unique_ptr<xml::Document> loadDocument(const std::string& path) {
  auto doc = xml::createDocument();
  doc->load(path);
  return doc;
}

}  // namespace tts
