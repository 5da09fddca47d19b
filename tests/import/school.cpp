/*
 * Supplies the import tests' fixtures: a sample document, a reader that flattens a result document
 * into lines, a patcher of table files and a two-teacher school. resultLines loads the result,
 * takes the root's last SALIDAS, writes its ERROR lists first and then each teacher list followed
 * by its nested activity lists, each turned into one line by joined.
 */
#include "tests/import/school.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>

#include "system/files.h"
#include "system/text.h"
#include "xml/xml.h"

namespace tts::testing {

std::string sampleDocument() {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<SERVICIO>\n"
         "  <ENTRADAS><entrada dato=\"X_CENTRO\">23</entrada></ENTRADAS>\n"
         "  <SALIDAS>\n"
         "    <listasal seq=\"MATERIAS\"><listasal><salida dato=\"X\">1</salida></listasal>"
         "</listasal>\n"
         "  </SALIDAS>\n"
         "</SERVICIO>\n";
}

namespace {

std::string joined(const xml::NodePtr& list, bool withNames) {
  std::string line;
  for (const auto& value : list->selectNodes("salida")) {
    // Separators go only between values, so one value gives no "|" and a list with no salida gives
    // an empty string.
    if (!line.empty())
      line += "|";
    if (withNames)
      line += ansiFromUtf8(value->attribute("dato").value_or("?")) + "=";
    line += ansiFromUtf8(value->text());
  }
  return line;
}

}  // namespace

std::vector<std::string> resultLines(const std::string& resultFile, bool withNames) {
  std::unique_ptr<xml::Document> doc = xml::createDocument();
  doc->load(resultFile);
  std::vector<xml::NodePtr> sections = doc->documentElement()->selectNodes("SALIDAS");
  // A result without SALIDAS is reported as a test failure and gives no lines, so the caller's
  // comparison fails instead of back() reading an empty vector.
  if (sections.empty()) {
    ADD_FAILURE() << "no SALIDAS in " << resultFile;
    return {};
  }
  const xml::NodePtr& output = sections.back();
  std::vector<std::string> lines;
  for (const auto& error : output->selectNodes("ERROR"))
    lines.push_back("ERROR " + joined(error, withNames));
  for (const auto& teacher : output->selectNodes("listasal")) {
    lines.push_back(ansiFromUtf8(teacher->attribute("seq").value_or("?")) + " " +
                    joined(teacher, withNames));
    for (const auto& activity : teacher->selectNodes("listasal")) {
      lines.push_back(ansiFromUtf8(activity->attribute("seq").value_or("?")) + " " +
                      joined(activity, withNames));
    }
  }
  return lines;
}

void markDeleted(const std::string& dbfPath, size_t index) {
  std::vector<uint8_t> bytes = files::readAll(dbfPath);
  // Both lengths are little-endian 16-bit numbers of the table header, and each record starts with
  // its deletion flag: with a 97-byte header and 40-byte records, index 1 flags byte 137. at()
  // throws on a position past the file.
  const size_t headerLength = bytes.at(8) | (bytes.at(9) << 8);
  const size_t recordLength = bytes.at(10) | (bytes.at(11) << 8);
  bytes.at(headerLength + index * recordLength) = '*';
  files::writeAll(dbfPath, bytes);
}

School twoTeacherSchool() {
  School s;
  s.proft = {{"E1", "F1", "GAR"}, {"E2", "F2", "LUZ"}};
  s.soluc = {{"GAR", 1, 1, "", "A1", "1A", "MAT", "ESO", "1"},
             {"LUZ", 1, 3, "GUA", "A1", "1A", "MAT", "ESO", "1"}};
  s.asignomt = {{"MAT", "M001"}, {"GUA", "G101"}};
  s.diashorast = {{"11", "1", "T11"}, {"13", "1", "T13"}};
  s.aulat = {{"A1", "D1"}};
  s.grupost = {{"1A", "U1A"}};
  s.asigt = {{"MAT", "1A", "ESO", "1", "M001"}};
  return s;
}

}  // namespace tts::testing
