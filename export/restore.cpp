/*
 * Restores a kept copy. It picks the copy by number, or the first one listed when the number is 0,
 * and refuses a copy with a missing file. It then copies the copy's files into a staging folder
 * and commits them like an export. Finally it reports whether the tables that were replaced were
 * kept as a new copy.
 */
#include "export/restore.h"

#include <vector>

#include "export/staging.h"
#include "system/error.h"
#include "system/files.h"
#include "workfolder/messages.h"
#include "workfolder/workfolder.h"

namespace tts {

RestoreSummary restoreCopy(const std::string& qtemp, int number) {
  // The session is built before the staging object, so it is destroyed after it; Staging requires
  // the session to outlive it.
  workfolder::Session session(qtemp);
  const std::string shown = files::quotedPath(qtemp);
  const std::vector<copies::Copy> all = copies::list(qtemp);
  if (all.empty())
    throw Error("No hay copias de tablas anteriores en " + shown);
  const copies::Copy* chosen = number == 0 ? &all.front() : nullptr;
  for (const copies::Copy& copy : all) {
    if (copy.number == number)
      chosen = &copy;
  }
  if (!chosen)
    throw Error("No existe la copia número " + std::to_string(number) + " en " + shown);
  if (!chosen->missing.empty()) {
    throw Error(workfolder::messages::damagedCopy(chosen->number, files::pathForMessage(qtemp),
                                                  chosen->missing.front()));
  }

  exporting::Staging staging(session);
  // Copied, not linked: the generator writes its tables in place, and the
  // copy must not change with them.
  for (const std::string& name : chosen->files) {
    files::writeAll(files::join(staging.folder(), name),
                    files::readAll(files::join(chosen->path, name)));
  }
  RestoreSummary summary;
  summary.restored = *chosen;
  // This is the number the commit's new copy would take, read before committing. It is reported
  // only if a copy with that number is listed afterwards, so a commit that kept nothing leaves
  // keptAs at 0.
  const int next = copies::next(qtemp).number;
  workfolder::Change change;
  change.operation = "restauración de la copia " + std::to_string(chosen->number);
  change.source =
      chosen->origin.empty() ? "la copia " + std::to_string(chosen->number) : chosen->origin;
  change.everyTableStaged = false;
  staging.commit(chosen->tables, change);
  for (const copies::Copy& copy : copies::list(qtemp)) {
    if (copy.number == next)
      summary.keptAs = next;
  }
  return summary;
}

}  // namespace tts
