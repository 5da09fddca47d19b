#include "workfolder/workfolder.h"

#include <algorithm>

#include "system/error.h"
#include "system/files.h"
#include "system/folder_lock.h"
#include "system/in_use.h"
#include "system/messages.h"
#include "system/text.h"
#include "workfolder/copies.h"

namespace tts::workfolder {

const char* const kStagingPrefix = "~exportacion-";
const char* const kJournal = "~transtempax.diario";

namespace {

// The journal is written under this name, flushed, then renamed to kJournal:
// a journal that bears its name is always whole.
const std::string kJournalDraft = std::string(kJournal) + ".nuevo";
// Inside the staging folder: second names of the replaced files.
const char* const kAside = "~anteriores";
// First line of a journal of this layout; a journal of the first layout
// (written by an earlier version) names no new files: each table's is T.DBF.
const char* const kJournalHeader = "TransTempaxScolvia diario 2";
const char* const kJournalHeaderFirst = "TransTempaxScolvia diario 1";
// What a run that finds the journal must do.
const char* const kForward = "rehacer";
const char* const kBackward = "deshacer";

// The plan of one commit, as the journal records it.
struct Plan {
  struct Table {
    std::string name;                // T
    std::vector<std::string> old;    // its files in the working folder, as named there
    std::vector<std::string> fresh;  // its new files in the staging folder, named as they will be
  };
  std::string folder;   // the working folder (not recorded: where the journal is)
  std::string staging;  // name of the staging folder inside it
  std::string copy;     // name of the copy the old files become; empty: no copy
  std::vector<Table> tables;
  bool backward = false;

  std::string stagingPath() const { return files::join(folder, staging); }
  std::string copiesPath() const { return files::join(folder, copies::kFolder); }
  std::string copyPath() const { return files::join(copiesPath(), copy); }
  // Where the old files wait: in the staging folder, until the commit has
  // made them a copy.
  std::string stagingAside() const { return files::join(stagingPath(), kAside); }
  std::string asidePath() const {
    if (copy.empty() || files::kindOf(stagingAside()) == files::Kind::Folder)
      return stagingAside();
    return copyPath();
  }
  std::string staged(const std::string& name) const { return files::join(stagingPath(), name); }
  std::string inPlace(const std::string& name) const { return files::join(folder, name); }
  std::string aside(const std::string& name) const { return files::join(asidePath(), name); }
  // True once one new file of the table is in place (or the table only goes).
  bool started(const Table& t) const {
    for (const std::string& name : t.fresh) {
      if (files::kindOf(staged(name)) != files::Kind::File)
        return true;
    }
    return t.fresh.empty();
  }
};

std::string journalText(const Plan& plan) {
  std::string text = std::string(kJournalHeader) + "\n";
  text += std::string("estado ") + (plan.backward ? kBackward : kForward) + "\n";
  text += "preparacion " + plan.staging + "\n";
  if (!plan.copy.empty())
    text += "copia " + plan.copy + "\n";
  for (const Plan::Table& t : plan.tables) {
    text += "tabla " + t.name + "\n";
    for (const std::string& name : t.old)
      text += "anterior " + name + "\n";
    for (const std::string& name : t.fresh)
      text += "nueva " + name + "\n";
  }
  return text + "fin\n";
}

Error damagedJournal(const std::string& folder, const std::string& what) {
  return Error("El diario " + files::quotedPath(files::join(folder, kJournal)) + " está dañado (" +
               what +
               "); no se ha tocado ninguna tabla. Revise la carpeta de trabajo a mano y borre el "
               "diario");
}

Plan parseJournal(const std::string& folder, const std::vector<uint8_t>& bytes) {
  std::vector<std::string> lines;
  std::string line;
  for (uint8_t byte : bytes) {
    if (byte == '\n') {
      lines.push_back(line);
      line.clear();
    } else {
      line += static_cast<char>(byte);
    }
  }
  if (!line.empty() || lines.size() < 4 ||
      (lines.front() != kJournalHeader && lines.front() != kJournalHeaderFirst) ||
      lines.back() != "fin")
    throw damagedJournal(folder, "incompleto");
  const bool first = lines.front() == kJournalHeaderFirst;
  Plan plan;
  plan.folder = folder;
  auto value = [&](const std::string& text, const std::string& key) -> std::string {
    if (text.rfind(key + " ", 0) != 0)
      throw damagedJournal(folder, "se esperaba '" + key + "'");
    return text.substr(key.size() + 1);
  };
  std::string state = value(lines[1], "estado");
  if (state != kForward && state != kBackward)
    throw damagedJournal(folder, "estado desconocido");
  plan.backward = state == kBackward;
  plan.staging = value(lines[2], "preparacion");
  for (size_t i = 3; i + 1 < lines.size(); ++i) {
    if (lines[i].rfind("copia ", 0) == 0 && plan.tables.empty() && plan.copy.empty())
      plan.copy = value(lines[i], "copia");
    else if (lines[i].rfind("anterior ", 0) == 0 && !plan.tables.empty())
      plan.tables.back().old.push_back(value(lines[i], "anterior"));
    else if (lines[i].rfind("nueva ", 0) == 0 && !plan.tables.empty() && !first)
      plan.tables.back().fresh.push_back(value(lines[i], "nueva"));
    else
      plan.tables.push_back({value(lines[i], "tabla"), {}, {}});
  }
  if (first) {
    for (Plan::Table& t : plan.tables)
      t.fresh = {t.name + ".DBF"};
  }
  // Names stay inside their folders.
  auto plain = [](const std::string& name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of("/\\:") == std::string::npos;
  };
  if (!plain(plan.staging) || plan.staging.rfind(kStagingPrefix, 0) != 0)
    throw damagedJournal(folder, "carpeta de preparación no válida");
  if (!plan.copy.empty() && (!plain(plan.copy) || plan.copy.rfind("copia-", 0) != 0))
    throw damagedJournal(folder, "copia no válida");
  for (const Plan::Table& t : plan.tables) {
    if (!plain(t.name) || !std::all_of(t.old.begin(), t.old.end(), plain) ||
        !std::all_of(t.fresh.begin(), t.fresh.end(), plain))
      throw damagedJournal(folder, "nombre no válido");
  }
  return plan;
}

// Puts the journal on the disk under its name; from then on a crash is
// finished by the next run as the journal says.
void writeJournal(const Plan& plan) {
  const std::string text = journalText(plan);
  const std::string draft = files::join(plan.folder, kJournalDraft);
  files::writeAll(draft, std::vector<uint8_t>(text.begin(), text.end()));
  files::syncFile(draft);
  files::replace(draft, files::join(plan.folder, kJournal));
  files::syncFolder(plan.folder);
}

bool contains(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// Whether the old file `name` of `t` is (another name of) one of its new files.
bool keptByNewName(const Plan& plan, const Plan::Table& t, const std::string& name) {
  if (contains(t.fresh, name))
    return true;
  for (const std::string& fresh : t.fresh) {
    if (files::sameFile(plan.inPlace(name), plan.inPlace(fresh)))
      return true;
  }
  return false;
}

// The old files, now only in the staging folder, become the commit's copy:
// the folder is renamed into the copies' folder and both are flushed.
void keepAsCopy(const Plan& plan) {
  if (plan.copy.empty())
    return;
  if (files::kindOf(plan.stagingAside()) == files::Kind::Folder) {
    files::createFolder(plan.copiesPath());
    files::syncFolder(plan.folder);
    files::moveFolder(plan.stagingAside(), plan.copyPath());
  }
  files::syncFolder(plan.copiesPath());
}

// Every step checks what is already done, so that a run interrupted anywhere
// in here can be carried on from the start.
// `current` names the table being worked on, for the message of a failure.
void rollForward(const Plan& plan, std::string& current) {
  // Second names for the old files, all of them before the first new file
  // goes in place (after that an old name may already hold a new file).
  bool begun = false;
  for (const Plan::Table& t : plan.tables)
    begun = begun || (!t.fresh.empty() && plan.started(t));
  if (!begun) {
    for (const Plan::Table& t : plan.tables) {
      current = t.name;
      for (const std::string& name : t.old) {
        if (files::kindOf(plan.aside(name)) == files::Kind::None &&
            files::kindOf(plan.inPlace(name)) == files::Kind::File)
          files::keepCopy(plan.inPlace(name), plan.aside(name));
      }
    }
  }
  current.clear();
  if (files::kindOf(plan.asidePath()) == files::Kind::Folder)
    files::syncFolder(plan.asidePath());
  for (const Plan::Table& t : plan.tables) {
    current = t.name;
    for (const std::string& fresh : t.fresh) {
      const std::string target = plan.inPlace(fresh);
      if (files::kindOf(plan.staged(fresh)) != files::Kind::File)
        continue;
      // On a disk that ignores letter case, "proft.dbf" is the file that
      // PROFT.DBF replaces: first its name takes the new letter case, in one
      // rename that leaves the table in place.
      for (const std::string& name : t.old) {
        if (name != fresh && files::sameFile(plan.inPlace(name), target))
          files::replace(plan.inPlace(name), target);
      }
      files::replace(plan.staged(fresh), target);
    }
    for (const std::string& name : t.old) {
      if (!keptByNewName(plan, t, name))
        files::remove(plan.inPlace(name));
    }
  }
  current.clear();
  files::syncFolder(plan.folder);
  keepAsCopy(plan);
}

void rollBack(const Plan& plan) {
  for (const Plan::Table& t : plan.tables) {
    if (!plan.started(t))
      continue;  // the old files are still where they were
    // The old files back first, so that the table is never missing.
    for (const std::string& name : t.old) {
      if (files::kindOf(plan.aside(name)) == files::Kind::File &&
          !files::sameFile(plan.aside(name), plan.inPlace(name)))
        files::replace(plan.aside(name), plan.inPlace(name));
    }
    // Then the new files go, unless an old file bears their name (or is the
    // same file, on a disk that ignores letter case) and has replaced them.
    for (const std::string& fresh : t.fresh) {
      bool named = false;
      for (const std::string& name : t.old)
        named = named || name == fresh || files::sameFile(plan.inPlace(name), plan.inPlace(fresh));
      if (!named)
        files::remove(plan.inPlace(fresh));
    }
  }
  files::syncFolder(plan.folder);
}

// The commit is over: without its journal, the staging folder is a leftover.
void finish(const Plan& plan) {
  // An undone commit keeps no copy (its files are back in place).
  if (plan.backward && !plan.copy.empty())
    files::removeTreeQuietly(plan.copyPath());
  files::remove(files::join(plan.folder, kJournal));
  files::syncFolder(plan.folder);
  files::removeTreeQuietly(plan.stagingPath());
}

// The names of table T's files in `folder`: T.DBF, T.MDX and T.CPG whatever their
// letter case (on a case-sensitive disk there may be more than one of each).
std::vector<std::string> tableFilesIn(const std::vector<std::string>& entries,
                                      const std::string& table) {
  const std::string dbf = lowerAscii(table + ".DBF");
  const std::string mdx = lowerAscii(table + ".MDX");
  // A code-page file that another tool (GDAL, shapefile tools) left beside the
  // table: it describes the old table's text, and the table service would read
  // the new one through it.
  const std::string cpg = lowerAscii(table + ".CPG");
  std::vector<std::string> names;
  for (const std::string& name : entries) {
    std::string lower = lowerAscii(name);
    if (lower == dbf || lower == mdx || lower == cpg)
      names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

// A staging folder of an earlier version of this program kept the replaced
// tables in "anteriores-..." and may hold the only copy of one: left alone.
bool holdsOldVersionTables(const std::string& staging) {
  for (const std::string& name : files::list(staging)) {
    if (name.rfind("anteriores-", 0) == 0)
      return true;
  }
  return false;
}

}  // namespace

struct Session::Lock {
  explicit Lock(const std::string& folder) : lock(folder) {}
  files::FolderLock lock;
};

Session::Session(const std::string& folder) : folder_(folder) {
  if (!files::isFolder(folder_))
    throw Error("No existe la carpeta de trabajo " + files::quotedPath(folder_));
  lock_ = std::make_unique<Lock>(folder_);
  recover(folder_);
}

Session::~Session() = default;

std::string Session::makeStagingFolder() const {
  return files::makeUniqueFolder(folder_, kStagingPrefix);
}

void Session::replaceTables(const std::string& staging, const std::vector<std::string>& tables,
                            const Change& change) const {
  Plan plan;
  plan.folder = folder_;
  plan.staging = files::namePart(staging);
  const std::vector<std::string> entries = files::list(folder_);
  const std::vector<std::string> stagedEntries = files::list(staging);
  std::vector<std::string> oldPaths;
  for (const std::string& name : tables) {
    Plan::Table t{name, tableFilesIn(entries, name), tableFilesIn(stagedEntries, name)};
    const std::string dbf = plan.staged(name + ".DBF");
    if (change.everyTableStaged && files::kindOf(dbf) != files::Kind::File)
      throw Error("Falta la tabla nueva " + files::quotedPath(dbf));
    for (const std::string& old : t.old) {
      if (files::kindOf(plan.inPlace(old)) != files::Kind::File) {
        throw Error("No se puede sustituir la tabla " + name + " en " + files::quotedPath(folder_) +
                    " (" + files::quotedPath(plan.inPlace(old)) +
                    " no es un archivo normal: es un enlace, una carpeta u otra clase de "
                    "entrada); la carpeta de trabajo queda como estaba");
      }
      oldPaths.push_back(plan.inPlace(old));
    }
    plan.tables.push_back(std::move(t));
  }
  const std::vector<std::string> held = files::heldByOthers(oldPaths);
  if (!held.empty()) {
    throw Error(messages::tableInUse(files::pathForMessage(held.front())) +
                "; la carpeta de trabajo queda como estaba");
  }

  for (const Plan::Table& t : plan.tables) {
    for (const std::string& fresh : t.fresh)
      files::syncFile(plan.staged(fresh));
  }
  files::createFolder(plan.stagingAside());
  if (!oldPaths.empty()) {
    // The old files will be a copy: its description waits beside them.
    copies::Copy copy = copies::next(folder_);
    plan.copy = copy.name;
    copy.operation = change.operation;
    copy.replacedBy = change.source;
    const std::vector<copies::Copy> earlier = copies::list(folder_);
    if (!earlier.empty())
      copy.origin = earlier.front().replacedBy;
    copy.tables = tables;
    const std::string description = files::join(plan.stagingAside(), copies::kDescription);
    files::writeAll(description, copies::descriptionBytes(copy));
    files::syncFile(description);
    files::syncFolder(plan.stagingAside());
  }
  files::syncFolder(plan.stagingPath());
  try {
    writeJournal(plan);
  } catch (const Error&) {
    // A journal that is in place but not known to be on the disk: the commit
    // has not begun, and must not be finished by the next run.
    files::removeQuietly(files::join(folder_, kJournal));
    files::removeQuietly(files::join(folder_, kJournalDraft));
    throw;
  }

  std::string table;
  try {
    rollForward(plan, table);
  } catch (const Error& e) {
    std::string message = "No se puede sustituir " +
                          (table.empty() ? std::string("las tablas") : "la tabla " + table) +
                          " en " + files::quotedPath(folder_) + " (" + e.what() + ")";
    try {
      plan.backward = true;
      writeJournal(plan);
      rollBack(plan);
      finish(plan);
    } catch (const Error&) {
      throw Error(message +
                  "; la próxima exportación o importación dejará la carpeta de trabajo como "
                  "estaba");
    }
    throw Error(message + "; la carpeta de trabajo queda como estaba");
  }
  try {
    finish(plan);
  } catch (const Error&) {
    // The new tables are in place and on the disk: the commit has succeeded.
    // The next run removes the journal and the staging folder left here.
    return;
  }
  copies::prune(folder_);
}

void recover(const std::string& folder) {
  const std::string journal = files::join(folder, kJournal);
  if (files::kindOf(journal) == files::Kind::File) {
    const Plan plan = parseJournal(folder, files::readAll(journal));
    std::string table;
    if (plan.backward)
      rollBack(plan);
    else
      rollForward(plan, table);
    finish(plan);
  }
  files::removeQuietly(files::join(folder, kJournalDraft));
  for (const std::string& name : files::list(folder)) {
    const std::string path = files::join(folder, name);
    if (name.rfind(kStagingPrefix, 0) == 0 && files::kindOf(path) == files::Kind::Folder &&
        !holdsOldVersionTables(path))
      files::removeTreeQuietly(path);
  }
}

}  // namespace tts::workfolder
