/*
 * Generates a benchmark interchange document whose MATERIAS list holds a given number of distinct
 * subject codes plus repeats that differ only in case. The document is written whole to a file.
 */
#include "bench/codes.h"

#include <vector>

#include "bench/school.h"
#include "system/files.h"

namespace tts::bench {
namespace {

// Stems with accents and both cases, in the system's ANSI text.
const char* const kStems[] = {"MAT",    "Len",     "\xC1LG", "Espa\xF1",
                              "F\xCDS", "qu\xEDm", "G",      "\xD1U"};

// Flips the case of ASCII letters and of the bytes 0xC0 to 0xDE and 0xE0 to 0xFE, whose pairs lie
// 0x20 apart. 0xD7, 0xF7 and every other byte are left unchanged.
std::string swapCase(const std::string& code) {
  std::string out = code;
  for (char& c : out) {
    const auto u = static_cast<unsigned char>(c);
    if ((u >= 'A' && u <= 'Z') || (u >= 0xC0 && u <= 0xDE && u != 0xD7))
      c = static_cast<char>(u + 0x20);
    else if ((u >= 'a' && u <= 'z') || (u >= 0xE0 && u <= 0xFE && u != 0xF7))
      c = static_cast<char>(u - 0x20);
  }
  return out;
}

}  // namespace

void writeCodesDocument(const std::string& path, size_t distinct) {
  School school;
  school.shape.name = "codes";
  addHeading(school);
  List list{"MATERIAS", {}};
  for (size_t i = 0; i < distinct; ++i) {
    // The index suffix keeps codes distinct even though the eight stems repeat: i = 9 uses
    // kStems[1] followed by "9".
    const std::string code = kStems[i % 8] + std::to_string(i);
    // The field order matters, because index 1 is ABREVIATURA, the field the repeat below changes.
    const Record record = {{"X_MATERIAOMC", std::to_string(100000 + i)},
                           {"ABREVIATURA", code},
                           {"C_ABREV_LARGA", code},
                           {"D_MATERIAOMC", "Materia " + std::to_string(i)}};
    list.records.push_back(record);
    // i = 3, 7, 11 and so on each get a repeat in which only the case of ABREVIATURA differs, so
    // distinct = 8 writes 10 records.
    if (i % 4 == 3) {
      Record again = record;
      again[1].second = swapCase(code);
      list.records.push_back(again);
    }
  }
  school.lists.push_back(std::move(list));
  const std::string xml = interchangeDocument(school);
  files::writeAll(path, std::vector<uint8_t>(xml.begin(), xml.end()));
}

}  // namespace tts::bench
