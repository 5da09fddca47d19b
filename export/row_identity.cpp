/*
 * Holds a fixed description of how six export tables identify their rows, and looks it up by exact
 * table name.
 */
#include "export/row_identity.h"

#include <algorithm>

#include "export/tables.h"

namespace tts::exporting {

const RowIdentity* identityOf(const std::string& table) {
  // Built once on the first call; the returned pointers point into this static vector, so they
  // stay valid for the rest of the run.
  static const std::vector<RowIdentity> all = {
      {asignomt::kTable, {asignomt::COD.name}, asignomt::NOMBRE.name, {}},
      {proft::kTable,
       {proft::ABREV.name},
       proft::NOMBRE.name,
       {proft::DEPART.name, proft::DNI.name}},
      {aulat::kTable, {aulat::ABREV.name}, aulat::NOMBRE.name, {aulat::MAXALUM.name}},
      {grupost::kTable, {grupost::ABREV.name}, grupost::DESCRIP.name, {}},
      {asigt::kTable,
       {asigt::CASIG.name, asigt::CGRUP.name},
       asigt::MATERIA.name,
       {asigt::CPROF.name, asigt::NCONEX.name}},
      {diashorast::kTable, {diashorast::DIHO.name}, diashorast::TEXTOHOR.name, {}},
  };
  for (const RowIdentity& identity : all) {
    // The names are compared exactly, so letter case must match the table constants.
    if (table == identity.table)
      return &identity;
  }
  return nullptr;
}

bool isUnwritten(const RowIdentity* identity, const std::string& field) {
  return identity && std::any_of(identity->unwritten.begin(), identity->unwritten.end(),
                                 [&](const char* f) { return field == f; });
}

// An empty text counts as blank too, since no character other than a space is found.
bool blank(std::string_view text) {
  return text.find_first_not_of(' ') == std::string_view::npos;
}

}  // namespace tts::exporting
