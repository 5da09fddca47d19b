// What makes a document an interchange document for the export, checked on
// its lists before anything is built or changed.
//
// A document whose root is not SERVICIO, or that holds none of the six lists
// the export reads (an HTML page, an empty SERVICIO, a result document of
// ours), would replace the generator's six tables by empty ones: it is
// refused. A document that holds some of the lists is exported; each list it
// lacks gives an empty table and a notice (`lista_ausente`).
#pragma once

#include <string>

#include "interchange/notices.h"
#include "interchange/records.h"

namespace tts::exporting {

// Throws Error naming the document (`documentPath`, or "el documento" when
// empty) and what it lacks when it is no interchange document; notes each
// export list it lacks otherwise.
void checkInterchangeDocument(const Lists& lists, const std::string& documentPath,
                              Notices& notices);

}  // namespace tts::exporting
