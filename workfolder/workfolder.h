// The working folder of the timetable tables as the school's data: our runs
// take it in turn, and its tables are replaced in a commit that survives a
// crash at any instruction and a power cut after it returned.
//
// Session: holds the folder's lock (files::FolderLock) for its lifetime, and
// on creation finishes or undoes a commit that an interrupted run left
// (recover()) and clears what such a run left behind.
//
// replaceTables(): "replace these named tables in the working folder with
// these staged files, keeping the old ones aside". The staged T.DBF files sit
// in a staging folder inside the working folder. Nothing in the working folder
// changes until a journal naming every table and every old file is on the
// disk; then each old file gets a second name in the staging folder, and each
// new file is renamed over the old one (no table is ever missing); the old
// files then become a copy that a later restore can put back. Until the
// commit point (one rename of a journal written beforehand) the journal on
// the disk undoes the commit, so a crash or a failure, also one while
// undoing, leaves the old tables after the next run; from the commit point on
// the next run finishes it. Every staged file, the journal and the folders are
// flushed to the disk before the step that relies on them. From the in-use
// check to the commit point the old files are guarded (files::Guard): another
// program that opens one meanwhile makes the commit undo itself.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace tts::workfolder {

// The timetable generator's working folder on Windows, where it keeps its
// tables: the window always works there, the command-line tool by default.
inline constexpr char kGeneratorFolder[] = "C:\\QTEMP";

// Prefix of the staging folders inside the working folder.
extern const char* const kStagingPrefix;
// Name of the journal of a commit in progress, inside the working folder.
extern const char* const kJournal;

// What a commit puts in place, for the description of the copy it keeps of
// the files it replaces.
struct Change {
  std::string operation;         // "exportación", "restauración de la copia N"
  std::string source;            // where the new tables come from (a document)
  bool everyTableStaged = true;  // false: a table without a staged T.DBF goes
};

class Session {
 public:
  // Takes the lock of `folder` (waiting a few seconds for another run of
  // ours), then recovers. Throws Error "No existe la carpeta de trabajo
  // '...'" when the folder is missing, the lock's error when another run
  // keeps it, and Error when an interrupted commit cannot be finished.
  explicit Session(const std::string& folder);
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  const std::string& folder() const { return folder_; }

  // A new, empty staging folder inside the working folder (removed by the
  // next recovery if the run never commits). Throws Error.
  std::string makeStagingFolder() const;

  // Replaces, for each table T of `tables`, the working folder's T.DBF and
  // T.MDX (found whatever their letter case) by the T.DBF and T.MDX found in
  // `staging` (a table with none of them goes, when `change` allows it); the
  // old files are kept aside in the staging folder and, when the new ones are
  // in place, become a copy (workfolder/copies.h) described by `change`, on the
  // disk before the commit ends; then all but the newest copies are removed.
  // Throws Error "Falta la tabla nueva '...'" when `change` asks for every
  // T.DBF and one is missing. Before anything changes, throws Error naming the entry when a name of
  // a table file is not a regular file (a link, a folder, a FIFO, a device),
  // and "La tabla '...' está en uso por otro programa" when another program
  // holds an old table file. A failure while replacing puts every table back
  // and throws Error naming the table ("...; la carpeta de trabajo queda como
  // estaba", or, when putting back fails too, "...; la próxima exportación o
  // importación dejará la carpeta de trabajo como estaba"); another program
  // opening an old table meanwhile does the same with the in-use message. A
  // failure to flush the commit point that cannot be undone throws
  // workfolder::messages::notDurable, the new tables in place.
  void replaceTables(const std::string& staging, const std::vector<std::string>& tables,
                     const Change& change) const;

 private:
  std::string folder_;
  struct Lock;
  std::unique_ptr<Lock> lock_;
};

// Finishes (when its journal is complete) or undoes an interrupted commit in
// `folder`, and removes the staging folders and journal files a run left
// behind. Call only while holding the folder's lock (Session does). Throws
// Error when the folder cannot be put right; the journal then stays for the
// next run.
void recover(const std::string& folder);

}  // namespace tts::workfolder
