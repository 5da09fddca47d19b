// The report's section "Cambios en las tablas de Tempaxin": what an export
// changed in each table, in the system's ANSI text, escaped for HTML. Nothing
// here throws but the allocator.
#pragma once

#include <string>

#include "interchange/changes.h"

namespace tts::report {

// How many rows of each list (added, removed, changed) the page names; the
// rest are counted.
constexpr size_t kNamedRows = 100;

// The section, ANSI HTML.
std::string changesSection(const Changes& changes);

// "MAXALUM de 12 filas", a lost field as the report and the tool say it.
std::string lostText(const LostField& lost);

// "1 añadida, 2 quitadas, 3 cambiadas" (or "sin cambios").
std::string countsText(const TableChanges& t);

}  // namespace tts::report
