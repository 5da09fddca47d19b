/*
 * Decides whether one record is visible: a deleted flag hides it, having no filter passes it, and
 * otherwise the kept float or the field's text must match.
 */
#include "dbase/row_filter.h"

#include "dbase/cells.h"

namespace tts::dbase {

bool rowPasses(const uint8_t* record, const RowFilter& filter, CodePage page,
               std::optional<double> exact) {
  if (record[0] == kDeletedRecord)
    return false;
  if (!filter.field)
    return true;
  if (exact)
    return formatNumber(*exact) == filter.value;
  return cellTextEquals(*filter.field, record, page, filter.value);
}

}  // namespace tts::dbase
