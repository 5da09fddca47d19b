// The table service: dBase tables of the timetable generator, our own reader
// and writer.
//
// Reading accepts dBase III+, IV, 5 and level 7 files and the FoxPro variants
// (field types C, N, F, L, D, I, O, @, +; memo fields are skipped). Writing
// produces the layout the generator's engine writes at level IV (see
// docs/dbase.md). Records marked deleted are never visible. Field names are
// matched without regard to letter case; a table file is found whatever the
// letter case of its name.
//
// Text is the system's 8-bit ANSI text. Every failure throws tts::Error with a
// Spanish message naming the table file and what went wrong; a damaged file
// gives that error, never a crash or a read past the data.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dbase/fields.h"

namespace tts::dbase {

// Where the code page of a table's text comes from.
enum class TextSource {
  Header,        // the language-driver byte or name (Windows-1252 when none)
  CodePageFile,  // a ".cpg" file beside the table, as GDAL and shapefile tools write
  Guessed,       // no code page declared, and the text is valid multi-byte UTF-8
};

struct TextEncoding {
  std::string name;  // "Windows-1252", "UTF-8", "850", "437"
  TextSource source = TextSource::Header;
};

// Creates the table file at `path` (a full path ending in .DBF) with these
// fields in order and no rows, replacing a file of that name (found whatever
// its letter case). Throws naming the table: a field that cannot be written
// (name of 1 to 10 letters, digits or "_", unique; string size 1 to 254), a
// table held by another open, a file that cannot be written.
void createTable(const std::string& path, const std::vector<FieldDef>& fields);

// One table, opened and closed as the engine's table component is.
class Table {
 public:
  // `folder` holds the table; `name` is the table name with or without ".DBF".
  // The table starts closed.
  Table(std::string folder, std::string name, Access access);
  ~Table();  // closes, writing posted rows (a failure to write is not reported)
  Table(const Table&) = delete;
  Table& operator=(const Table&) = delete;

  // Opens the table (no-op when open): reads it and, for Exclusive, locks it
  // against every other open until close; a Shared open of a file that may not
  // be written reads only. Moves to the first visible row. Throws when missing,
  // held by another program, or damaged.
  void open();
  // open() for a table this program wrote and closed itself (an export's
  // staged table): it has no deleted record and no end marker before the
  // header's count, so its records are not read through first to find them.
  // A file shorter than its header says is found when the missing records
  // are read, not at the open.
  void openWritten();
  // Closes the table (no-op when closed), writing posted rows to disk first; a
  // row appended but not posted is dropped.
  void close();
  bool active() const;
  // The file's path as resolved (away from Windows: letter case as found on
  // disk).
  const std::string& path() const;

  // Everything below requires an open table and throws "no está abierta"
  // otherwise.

  // The code page the table's text is read in, and why. A ".cpg" file beside
  // the table (same name, any letter case) naming a code page we know decides
  // over the header; with neither a .cpg nor a declared code page, text that is
  // valid multi-byte UTF-8 throughout is read as UTF-8.
  const TextEncoding& textEncoding() const;
  // The current row's record number as dBase tools count it: from 1, deleted
  // records counted. Throws at end-of-file.
  size_t recordNumber() const;

  // Moves to the row whose recordNumber() is `number`, deleted or not, as a
  // walk met it earlier. Throws when the table has no such record.
  void moveTo(size_t number);
  // Whether `other` (open too) has the same fields, names, types, sizes and
  // decimals in the same order, and reads its text in the same code page: then
  // equal stored bytes read as equal values.
  bool sameLayout(const Table& other) const;
  // The current row's stored bytes, its deletion mark first: for rows read
  // from the file, two rows of the same layout storing the same bytes read
  // alike. Valid until the table moves, is written or closes. Throws at
  // end-of-file.
  std::string_view recordBytes() const;

  // The fields of the table, in order.
  const std::vector<FieldInfo>& fields() const;
  // Index of a field by name (any letter case); throws naming table and field.
  int fieldIndex(std::string_view name) const;
  // The same, or nothing when the table has no such field.
  std::optional<int> findField(std::string_view name) const;

  // Navigation over the visible rows (not deleted; passing the filter when
  // filtered), in record order. A pending appended row is posted first (or
  // dropped when nothing was set in it), as the engine does.
  void first();
  void next();
  bool eof() const;
  // Number of visible rows, ignoring the filter.
  size_t recordCount() const;

  // Filter "FIELD= 'value'" (a quote inside the value doubled); an empty text
  // lets every row pass. Switching the filter on or off, or changing the text
  // while it is on, moves to the first row that passes (or to end-of-file).
  // Throws on an expression of another form, and naming the field when the
  // table lacks it (when the filter is applied).
  void setFilter(std::string expression);
  void setFiltered(bool on);

  // Reading the current row. Text comes without its padding blanks; a numeric
  // field gives the plain number ("1", "2.5"); a logical one "True" or
  // "False"; a field without value reads as empty text, 0 or false. Throws at
  // end-of-file, and for a text that is not a number when read as a number.
  std::string asString(std::string_view field) const;
  std::string asString(int index) const;
  // The same text as asString(), without a string of its own: a view of the
  // row's bytes (text in the system's code page, the usual case) or of a text
  // kept for that field. Valid until the table moves, is written or closes,
  // or the same field is read this way again.
  std::string_view asView(int index) const;
  int32_t asInteger(std::string_view field) const;
  int32_t asInteger(int index) const;
  double asFloat(std::string_view field) const;
  double asFloat(int index) const;
  bool asBoolean(std::string_view field) const;
  bool asBoolean(int index) const;

  // Writing: append() starts a new row at the end and makes it current; the
  // set operations fill it (a string longer than the field is cut to its size);
  // post() keeps it. Values read back, before post() and after it until the
  // table is closed, are exactly the values set (once posted rows pass a
  // megabyte they go to the file, and read as stored from then on). A number that does not fit
  // its field throws at post(), naming table and field; the row stays pending.
  // A field is named, or given by its index from fieldIndex(), which a writer
  // of many rows looks up once. Setting throws when no row is pending, for an
  // unknown field, and for a value the field cannot take.
  void append();
  void setString(std::string_view field, std::string_view value);
  void setString(int index, std::string_view value);
  void setInteger(std::string_view field, int32_t value);
  void setInteger(int index, int32_t value);
  void setFloat(std::string_view field, double value);
  void setFloat(int index, double value);
  void setBoolean(std::string_view field, bool value);
  void setBoolean(int index, bool value);
  void post();

 private:
  // open(); `scan`: the records are read through first, for deleted ones and
  // an early end marker.
  void open(bool scan);
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace tts::dbase
