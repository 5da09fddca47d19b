// How the rows of the six export tables are known in a comparison: the
// fields of a row's code (ASIGNOMT COD, PROFT, AULAT and GRUPOST ABREV,
// DIASHORAST DIHO; ASIGT CASIG and CGRUP together), the field that names it,
// and the fields the export leaves empty. Nothing here throws but the
// allocator.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tts::exporting {

struct RowIdentity {
  const char* table;
  std::vector<const char*> key;        // fields of the code, joined by "/"
  const char* name;                    // the field that names the row
  std::vector<const char*> unwritten;  // fields the export leaves empty
};

// The identity of the table `table` ("PROFT"), or null for another table.
const RowIdentity* identityOf(const std::string& table);

// Whether the export leaves `field` of the table of `identity` empty.
bool isUnwritten(const RowIdentity* identity, const std::string& field);

// Whether a cell's text holds nothing but blanks.
bool blank(std::string_view text);

}  // namespace tts::exporting
