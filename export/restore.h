// Putting back the tables that an export (or a restore) replaced, from one of
// the copies kept in the working folder (workfolder/copies.h).
//
// A restore is a commit like an export's: it holds the working folder's lock,
// first finishes what an interrupted run left, stages the copy's files and
// replaces the copy's tables through the same crash-safe commit, which keeps
// the tables it replaces as a new copy (so a restore can itself be undone).
// The copy restored stays as it is.
#pragma once

#include <string>

#include "workfolder/copies.h"

namespace tts {

struct RestoreSummary {
  copies::Copy restored;  // the copy put back
  int keptAs = 0;         // the number of the new copy of the replaced tables; 0: none
};

// Puts back the copy numbered `number` in the working folder `qtemp`, or the
// newest when `number` is 0. Throws Error "No hay copias de tablas anteriores
// en '...'" when there is none, "No existe la copia número N en '...'" for a
// number without a copy, "La copia número N de '...' está dañada: le falta el
// archivo '...'" for a copy that lacks a file its description names, and the
// commit's errors (a missing folder, another
// run, a table in use by another program, a failure while replacing), always
// with the working folder as it was.
RestoreSummary restoreCopy(const std::string& qtemp, int number = 0);

}  // namespace tts
