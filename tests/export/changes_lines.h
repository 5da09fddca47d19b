// The changes of a table as lines of text, for comparing them in tests: a
// row as "CODE name", a changed row as "CODE FIELD FIELD...".
#pragma once

#include <string>
#include <vector>

#include "interchange/changes.h"

namespace tts::exporting {

inline std::vector<std::string> codes(const std::vector<RowName>& rows) {
  std::vector<std::string> out;
  for (const RowName& r : rows)
    out.push_back(r.code + " " + r.name);
  return out;
}

inline std::vector<std::string> changedOf(const TableChanges& t) {
  std::vector<std::string> out;
  for (const ChangedRow& r : t.changed) {
    std::string line = r.row.code;
    for (const std::string& f : r.fields)
      line += " " + f;
    out.push_back(line);
  }
  return out;
}

}  // namespace tts::exporting
