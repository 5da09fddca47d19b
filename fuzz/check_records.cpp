/*
 * Checks the interchange reader on arbitrary bytes written as fuzz.xml. loadDocument and
 * Lists::read must agree: either they refuse in the same words, or they give equal records for the
 * seven lists. Every value of a loaded document must then read trimmed, and reading one position
 * past a record's values must be refused. Finally the first value found is written into a result
 * document and saved, and the saved file must be well-formed and load with that value in place.
 */
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fuzz/checks.h"
#include "fuzz/outside_reader.h"
#include "interchange/records.h"
#include "interchange/result.h"
#include "system/error.h"
#include "system/files.h"

namespace tts::fuzz {
namespace {

const char* const kLists[] = {"MATERIAS",    "PROFESORES", "AULAS", "GRUPOS",
                              "ASIGNATURAS", "TRAMOS",     "CENTRO"};

// A text passes when it is empty, or when neither end is a byte at or below 32 (a space or a
// control); bytes from 128 up count as printable through the unsigned cast.
bool trimmed(const std::string& text) {
  if (text.empty())
    return true;
  return static_cast<unsigned char>(text.front()) > 32 &&
         static_cast<unsigned char>(text.back()) > 32;
}

// The value as a saved document holds it: without the control characters XML
// 1.0 cannot hold (tab, line feed and carriage return stay).
std::string asSaved(const std::string& text) {
  // Example: "a\x01b\tc" becomes "ab\tc".
  std::string out;
  for (char c : text) {
    if (static_cast<unsigned char>(c) >= 32 || c == '\t' || c == '\n' || c == '\r')
      out += c;
  }
  return out;
}

// The saved result is well-formed, loads again, and its activity list holds
// the value.
std::string readsBack(const std::string& saved, const std::string& value) {
  if (!readsAsWellFormed(saved))
    return "the saved result is not well-formed XML";
  std::unique_ptr<xml::Document> doc;
  try {
    doc = loadDocument(saved);
  } catch (const Error&) {
    return "the saved result does not load";
  }
  // Results whose root is not SERVICIO are not searched for the value.
  if (doc->documentElement()->name() != "SERVICIO")
    return "";
  for (const Record& activity : recordsOf(*doc, "EMPLEADO_1")) {
    // This is the record checkRecords writes at its end: one value, named X_ACTIVIDAD, holding the
    // value as saved.
    if (activity.count() == 1 && activity.name(0) == "X_ACTIVIDAD" &&
        activity.value(0) == asSaved(value)) {
      return "";
    }
  }
  return "the value saved does not read back";
}

// The two ways to a document's lists give the same records.
std::string sameRecords(const Lists& read, const Lists& loaded) {
  for (const char* list : kLists) {
    const std::vector<Record> a = read.recordsOf(list);
    const std::vector<Record> b = loaded.recordsOf(list);
    if (a.size() != b.size())
      return "the lists read from the file hold another number of records";
    for (size_t r = 0; r < a.size(); ++r) {
      if (a[r].count() != b[r].count())
        return "a record read from the file holds another number of values";
      for (size_t i = 0; i < a[r].count(); ++i) {
        // Names, values and replaced() must all agree position by position.
        if (a[r].value(i) != b[r].value(i) || a[r].name(i) != b[r].name(i) ||
            a[r].replaced(i) != b[r].replaced(i)) {
          return "a value read from the file differs from the loaded document's";
        }
      }
    }
  }
  return "";
}

}  // namespace

std::string checkRecords(std::span<const uint8_t> bytes, const std::string& folder) {
  const std::string path = files::join(folder, "fuzz.xml");
  files::writeAll(path, std::vector<uint8_t>(bytes.begin(), bytes.end()));
  std::unique_ptr<xml::Document> doc;
  std::string loadRefusal;
  try {
    doc = loadDocument(path);
  } catch (const Error& e) {
    // The load's refusal message is kept to compare with the list reader's.
    loadRefusal = e.what();
  }
  const std::vector<std::string> lists(std::begin(kLists), std::end(kLists));
  std::optional<Lists> read;
  try {
    read = Lists::read(path, lists);
  } catch (const Error& e) {
    // The lists may be refused only in the load's own words; with the load accepted, any refusal
    // is a disagreement.
    if (e.what() != loadRefusal)
      return loadRefusal.empty() ? "the lists read from the file were refused, the document loaded"
                                 : "the lists read from the file were refused in other words";
  }
  // A document that did not load must have its lists refused too.
  if (!doc)
    return read ? "the lists were read from a file that does not load" : "";
  if (const std::string differ = sameRecords(*read, Lists::of(*doc, lists)); !differ.empty())
    return differ;
  std::string someValue;
  for (const char* list : kLists) {
    for (const Record& record : recordsOf(*doc, list)) {
      for (size_t i = 0; i < record.count(); ++i) {
        std::string value;
        try {
          value = record.value(i);
          (void)record.name(i);
        } catch (const Error&) {
          return "a value inside the record was refused";
        }
        if (!trimmed(value))
          return "a value came untrimmed";
        // The first value met, in kLists order, is the one written into the result.
        if (someValue.empty())
          someValue = value;
      }
      bool refused = false;
      // count() is one past the last position, so reading it must throw tts::Error.
      try {
        (void)record.value(record.count());
      } catch (const Error&) {
        refused = true;
      }
      if (!refused)
        return "a position past the values was read";
    }
  }
  // Any tts::Error while building or saving is an accepted refusal, and the check then ends
  // passing.
  try {
    std::unique_ptr<xml::Document> result;
    xml::NodePtr output = IniciarResultado(result, path);
    xml::NodePtr teacher = AgregarEmpleado(*result, output, 1, someValue, "01/09/2024");
    AgregarSalida(*result, AgregarActividad(*result, teacher, 1), "X_ACTIVIDAD", someValue);
    GuardarResultado(*result, path);
  } catch (const Error&) {
    return "";  // refused: no well-formed root with SALIDAS, or text the encoding lacks
  }
  return readsBack(resultPath(path), someValue);
}

}  // namespace tts::fuzz
