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

// "El diario '<journal>' está dañado (<what>); no se ha tocado ninguna tabla.
// Revise la carpeta de trabajo a mano y borre el diario". `journal` a path.
std::string damagedJournal(const std::string& journal, const std::string& what);
// What is wrong with a damaged journal (the `what` of damagedJournal()).
std::string journalExpected(const std::string& key);  // se esperaba '<key>'
std::string journalUnknownState();                    // estado desconocido
std::string journalBadStaging();                      // carpeta de preparación no válida
std::string journalBadCopy();                         // copia no válida
std::string journalBadName();                         // nombre no válido

// "No existe la carpeta de trabajo '<folder>'" (a path).
std::string noWorkFolder(const std::string& folder);
// "Falta la tabla nueva '<file>'" (a path).
std::string newTableMissing(const std::string& file);
// The table `name` in `folder` whose file `entry` is a link, a folder or
// another kind of entry (paths): "No se puede sustituir la tabla ... (...
// no es un archivo normal ...); la carpeta de trabajo queda como estaba".
std::string notARegularFile(const std::string& name, const std::string& folder,
                            const std::string& entry);
// "No se puede sustituir la tabla <table> en '<folder>' (<why>)", or "las
// tablas" when `table` is empty (folder a path).
std::string notReplaced(const std::string& table, const std::string& folder,
                        const std::string& why);
// What a failed commit leaves, after its message: "; la carpeta de trabajo
// queda como estaba", or, when even the undo failed, "; la próxima
// exportación o importación dejará la carpeta de trabajo como estaba".
std::string leftAsItWas();
std::string leftAsItWasNextRun();

}  // namespace tts::workfolder::messages
