// Interchange documents written from their parts, for the tests, the benchmark
// and the examples: values, records and lists as the administration system
// writes them, inside SERVICIO and SALIDAS. Texts go in as they are (the
// system's ANSI text or UTF-8) with the markup characters escaped by the
// product's own escaping; the caller converts the whole document to UTF-8 when
// it writes ANSI text (the markup is plain ASCII, so converting the whole is
// converting each text). Nothing here throws but the allocator.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace tts::kit {

// A value: its `dato` name ("" writes none) and its text.
using Value = std::pair<std::string, std::string>;
using Record = std::vector<Value>;

// One list of the document, by its `seq`.
struct List {
  std::string seq;
  std::vector<Record> records;
};

// How a document is laid out: `step` spaces for each level of nesting, and
// whether the values of a record stand each on a line of their own (the
// administration system's layout) or the whole record on one line.
struct Layout {
  int step = 0;
  bool valuePerLine = false;
};
inline constexpr Layout kCompact{0, false};
inline constexpr Layout kIndented{2, true};

// <salida dato="NAME">TEXT</salida>; without `dato` when the name is empty;
// <salida .../> when the text is empty.
std::string salida(const Value& value);

// A record at nesting level `level`, ending with a line break; <listasal/>
// when it has no value. The first takes written `salida` elements (or
// anything else).
std::string recordText(const std::vector<std::string>& elements, Layout layout, int level);
std::string recordText(const Record& record, Layout layout, int level);
void appendRecord(std::string& out, const Record& record, Layout layout, int level);

// A list at nesting level `level`, ending with a line break. The first takes
// written records.
std::string listText(const std::string& seq, const std::vector<std::string>& records, Layout layout,
                     int level);
void appendList(std::string& out, const List& list, Layout layout, int level);

// The parts of a whole document.
struct Document {
  std::string comment;          // a comment before the root; "" for none
  std::vector<Value> entradas;  // ENTRADAS's values; none leaves it out
  std::string lists;            // SALIDAS's written lists, at level 2
};

// The whole document, declared UTF-8.
std::string documentText(const Document& document, Layout layout);

}  // namespace tts::kit
