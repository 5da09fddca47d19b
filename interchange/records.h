// Records and values of the interchange document.
//
// A list is a `listasal` child of /SERVICIO/SALIDAS chosen by its `seq`; its
// records are its `listasal` children; a record's values are its `salida`
// children, counted from position 0 in document order. Value texts come trimmed
// (codes 0 to 32 at both ends) and converted to the ANSI code page.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "system/error.h"
#include "system/text.h"
#include "xml/xml.h"

namespace tts {

// The selection path of list `seq`, whose `listasal` children are its records:
// /SERVICIO/SALIDAS/listasal[@seq="seq"]
std::string listsPath(const std::string& seq);

class Record {
 public:
  // `values`: the record's `salida` elements, their texts and `dato` names.
  Record(std::string list, size_t number, xml::Row values);
  // A copy holds its values itself, whatever the record it copies held.
  Record(const Record& other);
  Record& operator=(const Record& other);

  // Name of the list the record belongs to ("MATERIAS").
  const std::string& list() const { return list_; }
  // The record's number in its list, counted from 1 (for messages).
  size_t number() const { return number_; }
  // How many values the record holds.
  size_t count() const { return row().size(); }
  // The value at a position: trimmed, ANSI. Throws Error naming the list, the
  // record's number and the missing position when the record lacks it.
  std::string value(size_t position) const;
  // The value at a position as value() gives it, without a string of its own
  // when it can: a view of the document's text (plain ASCII, the usual case)
  // or of `buffer`, which then holds the converted text. Valid while the
  // record and `buffer` are unchanged. Throws as value() does.
  std::string_view valueView(size_t position, std::string& buffer) const {
    check(position);
    const std::string_view utf8 = trimmedView(row().text(position));
    return isAscii(utf8) ? utf8 : converted(utf8, buffer);
  }
  // The value at a position as the document holds it: trimmed, UTF-8, with
  // the characters value() gives as "?". Throws as value() does.
  std::string utf8Value(size_t position) const;
  // How many characters of the value at a position the ANSI code page lacks
  // (value() gives each as "?"). Throws as value() does.
  size_t replaced(size_t position) const;
  // The `dato` name of the value at a position (ANSI, untrimmed), or nothing
  // when the value has no such attribute. Throws as value() does.
  std::optional<std::string> name(size_t position) const;

 private:
  friend void forEachRecord(const xml::Document&, const std::string&,
                            const std::function<void(const Record&)>&);
  friend class Lists;
  using RowWalk = std::function<void(const std::function<void(const xml::Row&)>&)>;
  // Hands each row that `walk` gives to `visit` as the next record of list
  // `seq`, in one record reused throughout.
  static void walk(const std::string& seq, const RowWalk& walk,
                   const std::function<void(const Record&)>& visit);
  void check(size_t position) const {
    if (position >= row().size())
      missing(position);
  }
  [[noreturn]] void missing(size_t position) const;
  // `utf8` in the ANSI code page, into `buffer`.
  static std::string_view converted(std::string_view utf8, std::string& buffer);
  const xml::Row& row() const { return borrowed_ ? *borrowed_ : values_; }
  std::string list_;
  size_t number_;
  xml::Row values_;
  // The row of a walk, in place of values_: a walk's record is not copied
  // row by row.
  const xml::Row* borrowed_ = nullptr;
};

// The error of a value of `record` that is not what its meaning needs: the
// system's text first, then where the value was and what it stands for:
// "<what> (lista ASIGNATURAS, registro 3: minutos)".
Error valueError(const Record& record, const std::string& what, const std::string& meaning);

// `text`, a value of `record` or a part of one, read as a whole number by the
// system's conversion (toInteger); throws valueError with the conversion's
// message ("'dos horas' no es un valor entero válido (lista ASIGNATURAS,
// registro 3: minutos)").
int32_t integerIn(const Record& record, std::string_view text, const std::string& meaning);

// Calls `visit` with each record of list `seq`, in the order recordsOf gives
// them, keeping none: the record passed is reused for the next one, so it is
// valid during the call only. Lets through what `visit` throws.
void forEachRecord(const xml::Document& doc, const std::string& seq,
                   const std::function<void(const Record&)>& visit);

// The records of list `seq` in document order (lists sharing the seq are read
// one after the other); none when the list is missing. One walk of the
// document, with no handle per record or value.
std::vector<Record> recordsOf(const xml::Document& doc, const std::string& seq);

// Some lists of an interchange document, read once and kept apart from it.
class Lists {
 public:
  // Lists `seqs` of the document file at `path`, read straight from the file
  // (xml::readRows), so the document is never built whole. Throws Error as
  // loadDocument does for the same file.
  static Lists read(const std::string& path, const std::vector<std::string>& seqs);
  // Lists `seqs` of a loaded document.
  static Lists of(const xml::Document& doc, const std::vector<std::string>& seqs);

  // Calls `visit` with each record of list `seq`, as forEachRecord does on
  // the document. Throws Error when `seq` is none of the lists read.
  void forEachRecord(const std::string& seq, const std::function<void(const Record&)>& visit) const;
  // The records of list `seq`, as recordsOf gives them on the document;
  // throws as forEachRecord does.
  std::vector<Record> recordsOf(const std::string& seq) const;
  // Whether the document has list `seq` (an empty list counts); throws as
  // forEachRecord does.
  bool holds(const std::string& seq) const;
  // The names of the lists read, in the order they were asked for.
  const std::vector<std::string>& names() const { return seqs_; }
  // The document's root element's name, ANSI ("SERVICIO").
  const std::string& rootName() const { return rootName_; }

 private:
  Lists(std::vector<std::string> seqs, std::vector<xml::RowList> rows, std::string rootName);
  const xml::RowList& rowsOf(const std::string& seq) const;
  std::string rootName_;
  std::vector<std::string> seqs_;
  std::vector<xml::RowList> rows_;  // of each list in seqs_
};

// Loads an interchange document; throws Error naming the file when it is
// missing, not well-formed or has no root element.
std::unique_ptr<xml::Document> loadDocument(const std::string& path);

}  // namespace tts
