// The Spanish texts of the working folder's commit and of its copies that
// the user reads, in one place. Folders and files come as they go into a
// message (files::pathForMessage).
#pragma once

#include <string>

namespace tts::workfolder::messages {

// The new tables are in place, but the flush that makes the commit last
// through a power cut failed: "Las tablas nuevas ya están en '...', pero no se
// ha podido asegurar en el disco (...); ...".
std::string notDurable(const std::string& folder, const std::string& why);

// The copy of an undone commit (or the copies' folder it made) that stays:
// "No se puede borrar la carpeta '...'".
std::string cannotRemoveFolder(const std::string& folder);

// What a damaged copy lacks, as `copias` shows it: "falta PROFT.DBF".
std::string copyLacks(const std::string& file);

// A restore refused because copy `number` in `folder` lacks `file`.
std::string damagedCopy(int number, const std::string& folder, const std::string& file);

}  // namespace tts::workfolder::messages
