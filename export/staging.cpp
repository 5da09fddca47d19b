#include "export/staging.h"

#include "system/error.h"
#include "system/files.h"

namespace tts::exporting {

Staging::Staging(const workfolder::Session& session)
    : session_(session), folder_(session.makeStagingFolder()) {}

Staging::~Staging() {
  if (!keep_)
    files::removeTreeQuietly(folder_);
}

void Staging::commit(const std::vector<std::string>& tables, const workfolder::Change& change) {
  try {
    session_.replaceTables(folder_, tables, change);
  } catch (const Error&) {
    // A commit that could not be put back leaves its journal: the next run
    // finishes it from this folder.
    keep_ = files::kindOf(files::join(workingFolder(), workfolder::kJournal)) != files::Kind::None;
    throw;
  }
}

}  // namespace tts::exporting
