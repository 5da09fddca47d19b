// The work the benchmark times, each step run over one school folder (the
// interchange document) and one working folder (the timetable tables).
#pragma once

#include <cstddef>
#include <string>

namespace tts::bench {

struct Folders {
  std::string document;  // path of the interchange document
  std::string qtemp;     // working folder: SOLUC and the six exported tables
};

// What an import wrote.
struct ResultShape {
  size_t teachers = 0;
  size_t activities = 0;
};

// The export as the user meets it: the document loaded, the six tables
// written (start time "08:00").
void exportStep(const Folders& folders);

// The import with the product's indexed lookups.
ResultShape importStep(const Folders& folders);

// The import with its result built whole as a tree and saved at the end (as
// before the result was streamed).
ResultShape treeStep(const Folders& folders);

// The import with the lookups as plain scans of the tables.
ResultShape scanStep(const Folders& folders);

// The seven tables the import reads.
inline constexpr const char* kImportTables[] = {"SOLUC", "PROFT",   "ASIGNOMT", "DIASHORAST",
                                                "AULAT", "GRUPOST", "ASIGT"};

// The six tables the export writes.
inline constexpr const char* kExportTables[] = {"ASIGNOMT", "PROFT", "AULAT",
                                                "GRUPOST",  "ASIGT", "DIASHORAST"};

}  // namespace tts::bench
