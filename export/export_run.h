// The export: six timetable tables from six lists of an interchange document.
//
// An export is all or nothing. A run holds the working folder's lock from its
// start to its end, and first finishes what an interrupted run left
// (workfolder::Session). The builders write into a staging folder inside the
// working folder; commit() then replaces the six tables (and removes their
// .MDX files) in the working folder's crash-safe commit. A run that ends in an
// error, or is never committed, leaves the working folder exactly as it was:
// same files, same bytes, and no staging folder left behind; a run killed at
// any instruction leaves the old or the new six tables, whole, after the next
// run.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "interchange/changes.h"
#include "interchange/notices.h"
#include "interchange/records.h"
#include "xml/xml.h"

namespace tts {

// Shows the start-time dialog modally and returns the edit's text. Called
// again, with the dialog still holding the user's text, while the time is out
// of range.
using StartTimeDialog = std::function<std::string()>;

// The six lists the export reads, straight from the document file (the
// document is never built whole); throws Error as loadDocument does.
Lists readExportLists(const std::string& documentPath);
// The same lists of a loaded document.
Lists exportListsOf(const xml::Document& doc);

// Asked before a commit that would leave empty a table that holds rows, or
// keep (by code) fewer than half of its rows; `tables` are those tables.
// True goes on; false ends the run with Error (shrinkRefusal), nothing
// changed. It may throw its own Error instead.
using ShrinkQuestion = std::function<bool(const std::vector<const TableChanges*>& tables)>;

// The Spanish sentence that names each table an export would mostly empty,
// with how many rows it has and how many it would keep: "La exportación
// dejaría vacía la tabla PROFT, que tiene 6 filas".
std::string shrinkSummary(const std::vector<const TableChanges*>& tables);
// The error of a run that does not go on: shrinkSummary(), then ". No se ha
// cambiado nada".
std::string shrinkRefusal(const std::vector<const TableChanges*>& tables);
// The window's question: shrinkSummary(), then whether to replace the tables
// all the same.
std::string shrinkQuestion(const std::vector<const TableChanges*>& tables);

class ExportRun {
 public:
  // Prepares a run over the lists of a document (exportListsOf,
  // readExportLists) into the working folder `qtemp`: takes its lock,
  // recovers it, and creates the staging folder inside it. Throws Error "No
  // existe la carpeta de trabajo '...'" when the folder is missing, the lock's
  // error when another run keeps the folder, and Error when it cannot be
  // written. What the builders pass over, merge, cut or replace goes into
  // `notices` (which must outlive the run) when given. `documentPath` names
  // the document in the copy of the tables that the commit replaces.
  ExportRun(Lists lists, std::string qtemp, Notices* notices = nullptr,
            std::string documentPath = std::string());
  ~ExportRun();  // discards the staging folder unless committed
  ExportRun(const ExportRun&) = delete;
  ExportRun& operator=(const ExportRun&) = delete;

  // The six builders, to be called in this order; each returns its row count
  // and throws Error (conversion error, a record lacking a value, table or
  // document failure) leaving the working folder untouched.
  size_t ExportarMaterias();     // ASIGNOMT from MATERIAS
  size_t ExportarProfesores();   // PROFT from PROFESORES
  size_t ExportarAulas();        // AULAT from AULAS
  size_t ExportarGrupos();       // GRUPOST from GRUPOS
  size_t ExportarAsignaturas();  // ASIGT from ASIGNATURAS (reads this run's ASIGNOMT)
  size_t ExportarTramos(const StartTimeDialog& askStartTime);  // DIASHORAST from TRAMOS
  // Lets go of the document's lists once the builders are done (the
  // comparison and the commit read only the tables), so that a large school's
  // lists and tables are not held at once. A builder called afterwards throws
  // Error "La exportación ya se ha completado".
  void releaseLists();

  // Replaces the working folder's six tables by this run's, keeping the old
  // ones as a copy (workfolder/copies.h). Throws Error,
  // changing nothing, when a builder has not completed (or failed last time it
  // ran) or the run is already committed, when a table file's name holds
  // something that is not a regular file, or when another program holds an
  // old table ("... está en uso por otro programa"); on a failure while
  // replacing, the folder is put back as it was and Error names the table.
  void commit();

  // What commit() would change, and what it changed once done: the working
  // folder's six tables against this run's (export/table_changes.h). Throws
  // Error as commit() does when a builder has not completed.
  Changes changes();
  // Asked by commit() before anything changes (ShrinkQuestion); none: go on.
  void setShrinkQuestion(ShrinkQuestion question);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// Rows written per table, in the order of the builders, and what they
// changed.
struct ExportSummary {
  std::vector<std::pair<std::string, size_t>> rows;
  Changes changes;
};

// How the whole run ends.
struct ExportChoices {
  // Reads, builds and compares as the export does, then commits nothing: the
  // working folder keeps its tables, and no copy is made (changes.copy is the
  // number the copy would take).
  bool simulate = false;
  ShrinkQuestion shrink;  // see ExportRun::setShrinkQuestion
};

// The whole run: the six builders in order, then commit(); notices as for
// ExportRun, and so is `documentPath`.
ExportSummary runExport(Lists lists, const std::string& qtemp, const StartTimeDialog& askStartTime,
                        Notices* notices = nullptr, const std::string& documentPath = std::string(),
                        const ExportChoices& choices = ExportChoices());

}  // namespace tts
