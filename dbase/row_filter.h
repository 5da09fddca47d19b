// Whether one record is visible to a table's reader: a pure function of the
// record's bytes, with no table or file behind it. Nothing here throws but the
// allocator.
#pragma once

#include <optional>
#include <string_view>

#include "dbase/codepage.h"
#include "dbase/layout.h"

namespace tts::dbase {

// What a record is read under: the field filtered on (none: every live
// record passes) and the value its text must equal exactly.
struct RowFilter {
  const Field* field = nullptr;
  std::string_view value;
};

// True when the record (flag byte first) is visible: not marked deleted, and
// its filter field reading as the filter's value in code page `page`. `exact`
// is the number an added row keeps for a field with decimals, as it was set
// before its text was cut to the field; when given, it is what is compared.
bool rowPasses(const uint8_t* record, const RowFilter& filter, CodePage page,
               std::optional<double> exact = std::nullopt);

}  // namespace tts::dbase
