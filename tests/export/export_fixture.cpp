/*
 * Builds interchange documents from small pieces, reads tables back as text rows, snapshots a
 * folder tree and drives the export for ExportTest. The pieces nest: salida elements go into
 * records through rawRecord or record, records into list, and lists into interchange, so a test
 * can write a whole document in one expression. snapshot walks the folder recursively into a
 * sorted map, so two snapshots compare with ==. Both load and exportDocument write the ANSI text
 * as UTF-8 escuela.xml in docs; exportDocument then exports into qtemp and gathers notices.
 */
#include "tests/export/export_fixture.h"

#include "interchange/records.h"
#include "kit/document.h"
#include "system/files.h"
#include "system/text.h"
#include "workfolder/copies.h"

namespace tts::testing {

namespace {

// Recurses depth first and keys each entry by its path from the top folder. prefix is empty only
// at the top, so the copies folder is skipped only there, and a folder of that name deeper down is
// still recorded. Giving a folder its own key keeps an empty folder visible in the snapshot.
void addEntries(const std::string& folder, const std::string& prefix,
                std::map<std::string, std::string>& entries) {
  for (const std::string& name : files::list(folder)) {
    const std::string path = files::join(folder, name);
    // The copies of replaced tables are looked at by their own tests.
    if (prefix.empty() && name == copies::kFolder)
      continue;
    if (files::isFolder(path)) {
      entries[prefix + name + "/"] = "<folder>";
      addEntries(path, prefix + name + "/", entries);
    } else {
      // A file that cannot be read gets a fixed marker instead of its bytes, so a snapshot can
      // still be taken and compared instead of throwing.
      try {
        auto bytes = files::readAll(path);
        entries[prefix + name] = std::string(bytes.begin(), bytes.end());
      } catch (const Error&) {
        // Held by a run in progress (on Windows the folder's lock).
        entries[prefix + name] = "<en uso>";
      }
    }
  }
}

}  // namespace

// Same as the two-argument form called with an empty dato.
std::string salida(const std::string& text) {
  return kit::salida({"", text});
}

std::string salida(const std::string& dato, const std::string& text) {
  return kit::salida({dato, text});
}

// Each value becomes a pair with an empty name, so record({"M","C"}) gives two elements whose
// meaning comes only from their position.
std::string record(const std::vector<std::string>& values) {
  kit::Record unnamed;
  for (const std::string& value : values)
    unnamed.push_back({"", value});
  return kit::recordText(unnamed, kit::kCompact, 0);
}

std::string rawRecord(const std::vector<std::string>& elements) {
  return kit::recordText(elements, kit::kCompact, 0);
}

std::string list(const std::string& seq, const std::vector<std::string>& records) {
  return kit::listText(seq, records, kit::kCompact, 0);
}

// Lists are joined as text in the order given. An empty vector gives a document with no list at
// all, which the refusal tests rely on.
std::string interchange(const std::vector<std::string>& lists) {
  kit::Document document;
  for (const std::string& l : lists)
    document.lists += l;
  return kit::documentText(document, kit::kCompact);
}

std::string emptyLists() {
  return interchange({list("MATERIAS", {}), list("PROFESORES", {}), list("AULAS", {}),
                      list("GRUPOS", {}), list("ASIGNATURAS", {}), list("TRAMOS", {})});
}

std::string tramo(const std::string& code, const std::string& minutes, const std::string& scolvia) {
  return rawRecord({salida("CODIGO_SCOLVIA", scolvia), salida("NOMBRE", code),
                    salida("MINUTOS", minutes), salida("INICIO", "10:00"), salida("FIN", "11:00")});
}

// Finds the field's position by a linear search on its name, then reads that column of the row.
// rows.at throws std::out_of_range for a row past the end. An unknown field records a test failure
// and returns an empty string, so the test goes on.
std::string TableContents::cell(size_t row, const std::string& field) const {
  for (size_t i = 0; i < fields.size(); ++i) {
    if (fields[i].name == field)
      return rows.at(row).at(i);
  }
  ADD_FAILURE() << "no field " << field;
  return std::string();
}

// Gives one cell per row in stored order. With an unknown field this reports one failure per row,
// and none when the table has no rows.
std::vector<std::string> TableContents::column(const std::string& field) const {
  std::vector<std::string> out;
  for (size_t row = 0; row < rows.size(); ++row)
    out.push_back(cell(row, field));
  return out;
}

// Opens the table shared and walks it from first to eof. A logical ('L') field is turned into "T"
// or "F" from asBoolean, and every other type comes from asString.
TableContents readTable(const std::string& folder, const std::string& name) {
  dbase::Table table(folder, name, dbase::Access::Shared);
  table.open();
  TableContents contents;
  contents.fields = table.fields();
  for (table.first(); !table.eof(); table.next()) {
    std::vector<std::string> row;
    for (size_t i = 0; i < contents.fields.size(); ++i) {
      const int index = static_cast<int>(i);
      if (contents.fields[i].type == 'L') {
        row.push_back(table.asBoolean(index) ? "T" : "F");
      } else {
        row.push_back(table.asString(index));
      }
    }
    contents.rows.push_back(row);
  }
  return contents;
}

std::map<std::string, std::string> snapshot(const std::string& folder) {
  std::map<std::string, std::string> entries;
  addEntries(folder, "", entries);
  return entries;
}

std::unique_ptr<xml::Document> ExportTest::load(const std::string& ansiXml) {
  return loadDocument(docs.write("escuela.xml", utf8FromAnsi(ansiXml)));
}

// start is captured by value, so every time runExport asks, the answer is the same.
ExportSummary ExportTest::exportDocument(const std::string& ansiXml, const std::string& start) {
  // Straight from the file, as the command-line tool reads it.
  const std::string path = docs.write("escuela.xml", utf8FromAnsi(ansiXml));
  return runExport(
      readExportLists(path), qtemp.path(), [start] { return start; }, &notices);
}

}  // namespace tts::testing
