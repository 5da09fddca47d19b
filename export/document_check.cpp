/*
 * Decides, from the lists read out of a document, whether the export may use that document at all,
 * before any table is built or the working folder is touched. Two faults refuse the document with
 * Error: a root other than SERVICIO, or none of the six lists in kListTables. A document that
 * passes but lacks some lists gets one ListaAusente notice per missing list, naming the table that
 * will stay empty.
 */
#include "export/document_check.h"

#include <utility>

#include "export/tables.h"
#include "system/error.h"
#include "system/files.h"
#include "system/text.h"

namespace tts::exporting {

namespace {

const char* const kRoot = "SERVICIO";

// Each list the export reads, with the table made of it.
const std::pair<const char*, const char*> kListTables[] = {
    {"MATERIAS", asignomt::kTable}, {"PROFESORES", proft::kTable},  {"AULAS", aulat::kTable},
    {"GRUPOS", grupost::kTable},    {"ASIGNATURAS", asigt::kTable}, {"TRAMOS", diashorast::kTable}};

std::string notInterchange(const std::string& documentPath, const std::string& reason) {
  // An empty path names "El documento"; otherwise the file is quoted as files::pathForMessage
  // gives it, so both refusals read the same.
  const std::string which = documentPath.empty()
                                ? std::string("El documento")
                                : "El archivo " + quoted(files::pathForMessage(documentPath));
  return which + " no es un documento de intercambio de Scolvia: " + reason +
         ". No se ha cambiado ninguna tabla";
}

}  // namespace

void checkInterchangeDocument(const Lists& lists, const std::string& documentPath,
                              Notices& notices) {
  if (lists.rootName() != kRoot) {
    throw Error(notInterchange(
        documentPath, "su elemento principal es <" + lists.rootName() + ">, no <" + kRoot + ">"));
  }
  // Short-circuits once any list is found, so one present list suffices.
  bool holdsAny = false;
  for (const auto& [list, table] : kListTables)
    holdsAny = holdsAny || lists.holds(list);
  if (!holdsAny) {
    throw Error(notInterchange(documentPath,
                               "no tiene ninguna de las listas MATERIAS, PROFESORES, AULAS, "
                               "GRUPOS, ASIGNATURAS y TRAMOS"));
  }
  // Reached only when at least one list is present; a document holding only MATERIAS and AULAS
  // gets four notices, in kListTables order.
  for (const auto& [list, table] : kListTables) {
    if (lists.holds(list))
      continue;
    Notice notice;
    notice.kind = NoticeKind::ListaAusente;
    notice.list = list;
    notice.about = std::string("Lista ") + list;
    notice.text = std::string("El documento no tiene la lista ") + list + ": la tabla " + table +
                  " queda vacía";
    notices.add(std::move(notice));
  }
}

}  // namespace tts::exporting
