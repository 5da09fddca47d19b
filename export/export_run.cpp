/*
 * Runs one export through an Impl that is built in a fixed order: the document is checked, then
 * the working folder's session is taken, then the staging folder is created. Each builder method
 * goes through Impl::build, which flags its table as built only when the builder returns without
 * throwing. changes() and commit() refuse to work until all six flags are set. commit() compares
 * the staged tables with the folder's tables, asks the shrink question when a table would lose
 * rows, commits through Staging and stores what changed. runExport calls these in the required
 * order: builders, releaseLists, commit unless simulating, then changes.
 */
#include "export/export_run.h"

#include <array>
#include <optional>
#include <utility>

#include "export/builders.h"
#include "export/code_check.h"
#include "export/document_check.h"
#include "export/old_tables.h"
#include "export/staging.h"
#include "export/table_changes.h"
#include "export/tables.h"
#include "system/error.h"
#include "system/files.h"
#include "workfolder/copies.h"

namespace tts {

namespace {

// The six tables, in the order of their builders.
enum Built : size_t { kMaterias, kProfesores, kAulas, kGrupos, kAsignaturas, kTramos, kTables };

// Ordered like the Built enum, which indexes it in checkBuilt and runExport.
const std::vector<std::string>& tableNames() {
  static const std::vector<std::string> names = {
      exporting::asignomt::kTable, exporting::proft::kTable, exporting::aulat::kTable,
      exporting::grupost::kTable,  exporting::asigt::kTable, exporting::diashorast::kTable};
  return names;
}

// The lists the builders read.
const std::vector<std::string>& listNames() {
  // Passed to Lists::read and Lists::of.
  static const std::vector<std::string> names = {"MATERIAS", "PROFESORES",  "AULAS",
                                                 "GRUPOS",   "ASIGNATURAS", "TRAMOS"};
  return names;
}

// Whether the working folder held any of the tables: only then does a commit
// keep a copy.
bool replacesAny(const Changes& changes) {
  // A table counts as replaced only when its file existed in the working folder; a first export
  // into an empty folder needs no copy.
  for (const TableChanges& t : changes.tables) {
    if (t.existed)
      return true;
  }
  return false;
}

}  // namespace

Lists readExportLists(const std::string& documentPath) {
  return Lists::read(documentPath, listNames());
}

Lists exportListsOf(const xml::Document& doc) {
  return Lists::of(doc, listNames());
}

struct ExportRun::Impl {
  // Members are initialised in declaration order: own exists before notices may bind to it, and
  // checked runs checkInterchangeDocument before session takes the lock, so a refused document
  // never touches the folder.
  Impl(Lists read, const std::string& qtemp, Notices* given, std::string path)
      : lists(std::move(read)),
        notices(given ? *given : own),
        documentPath(std::move(path)),
        checked((exporting::checkInterchangeDocument(*lists, documentPath, notices), true)),
        session(qtemp),
        staging(session) {}

  // Runs one builder; its table counts as built only when it completes.
  template <typename Builder>
  size_t build(Built which, Builder&& builder) {
    // A released lists member means releaseLists ran, so builders refuse with the same message as
    // after a commit.
    if (committed || !lists)
      throw Error("La exportación ya se ha completado");
    // Cleared before running, so a builder that throws when run again undoes its earlier success
    // and checkBuilt refuses the commit.
    built[which] = false;
    size_t rows = builder();
    built[which] = true;
    return rows;
  }

  std::optional<Lists> lists;  // none once the builders are done (releaseLists)
  Notices own;                 // collects when the caller gives no collector
  Notices& notices;
  std::string documentPath;
  // A document that is no interchange document is refused before the
  // working folder is touched, its lock included.
  const bool checked;
  // The working folder's lock, held for the whole run.
  workfolder::Session session;
  exporting::Staging staging;
  // One flag per Built index, all false at the start.
  std::array<bool, kTables> built{};
  bool committed = false;
  ShrinkQuestion shrink;
  Changes done;  // what the commit changed

  void checkBuilt() const {
    if (committed)
      throw Error("La exportación ya se ha completado");
    // The first table lacking, in builder order, is the one named; with only ASIGNOMT built, the
    // error names PROFT.
    for (size_t i = 0; i < kTables; ++i) {
      if (!built[i]) {
        throw Error("La exportación no está completa: falta la tabla " + tableNames()[i]);
      }
    }
  }

  Changes compare() const {
    // Table by table, from their files.
    Changes changes;
    // One TableChanges per table, in tableNames order, compared file against file.
    for (const std::string& name : tableNames()) {
      changes.tables.push_back(
          exporting::compareTableFiles(session.folder(), staging.folder(), name));
    }
    // Zero when no table existed; otherwise the number copies::next gives for the copy a commit
    // would make.
    changes.copy = replacesAny(changes) ? copies::next(session.folder()).number : 0;
    return changes;
  }
};

ExportRun::ExportRun(Lists lists, std::string qtemp, Notices* notices, std::string documentPath)
    : impl_(std::make_unique<Impl>(std::move(lists), qtemp, notices, std::move(documentPath))) {}

ExportRun::~ExportRun() = default;

void ExportRun::releaseLists() {
  impl_->lists.reset();
}

size_t ExportRun::ExportarMaterias() {
  return impl_->build(kMaterias, [&] {
    return exporting::exportarMaterias(*impl_->lists, impl_->staging.folder(), impl_->notices);
  });
}

size_t ExportRun::ExportarProfesores() {
  return impl_->build(kProfesores, [&] {
    return exporting::exportarProfesores(*impl_->lists, impl_->staging.folder(), impl_->notices);
  });
}

size_t ExportRun::ExportarAulas() {
  return impl_->build(kAulas, [&] {
    return exporting::exportarAulas(*impl_->lists, impl_->staging.folder(), impl_->notices);
  });
}

size_t ExportRun::ExportarGrupos() {
  return impl_->build(kGrupos, [&] {
    return exporting::exportarGrupos(*impl_->lists, impl_->staging.folder(), impl_->notices);
  });
}

size_t ExportRun::ExportarAsignaturas() {
  return impl_->build(kAsignaturas, [&] {
    // Reads the four other lists now; the builder then hands it each assignment, and its notices
    // are appended after ASIGT's own.
    exporting::CodeCheck codes(*impl_->lists);
    const size_t rows = exporting::exportarAsignaturas(*impl_->lists, impl_->staging.folder(),
                                                       impl_->notices, &codes);
    // Every list that links the tables is written now, each record checked.
    codes.noteInto(impl_->notices);
    return rows;
  });
}

size_t ExportRun::ExportarTramos(const StartTimeDialog& askStartTime) {
  return impl_->build(kTramos, [&] {
    return exporting::exportarTramos(*impl_->lists, impl_->staging.folder(), askStartTime,
                                     impl_->notices);
  });
}

std::string shrinkSummary(const std::vector<const TableChanges*>& tables) {
  std::string text = "La exportación";
  for (size_t i = 0; i < tables.size(); ++i) {
    const TableChanges& t = *tables[i];
    // Joins with a space before the first, " y " before the last and ", " between the others:
    // PROFT (6 rows, none after) and AULAT (10 rows, 3 kept) give "La exportación dejaría vacía la
    // tabla PROFT, que tiene 6 filas y dejaría en la tabla AULAT 3 de sus 10 filas".
    text += i == 0 ? " " : (i + 1 == tables.size() ? " y " : ", ");
    // Singular only for exactly one row.
    const std::string rows = std::to_string(t.before) + (t.before == 1 ? " fila" : " filas");
    // The emptied wording is used when nothing is left; otherwise the count shown is kept, the
    // rows kept by code, not after.
    text += t.after == 0 ? "dejaría vacía la tabla " + t.table + ", que tiene " + rows
                         : "dejaría en la tabla " + t.table + " " + std::to_string(t.kept) +
                               " de sus " + rows;
  }
  return text;
}

std::string shrinkRefusal(const std::vector<const TableChanges*>& tables) {
  return shrinkSummary(tables) + ". No se ha cambiado nada";
}

std::string shrinkQuestion(const std::vector<const TableChanges*>& tables) {
  return shrinkSummary(tables) +
         ".\n\nCompruebe que ha elegido el documento correcto. ¿Desea sustituir las tablas de "
         "todos modos?";
}

void ExportRun::setShrinkQuestion(ShrinkQuestion question) {
  impl_->shrink = std::move(question);
}

Changes ExportRun::changes() {
  // Once committed, the folder already holds the new tables, so comparing again would show
  // nothing; done keeps what the commit changed.
  if (impl_->committed)
    return impl_->done;
  impl_->checkBuilt();
  return impl_->compare();
}

// Every check and the shrink question come before staging.commit, so a refusal or a failed check
// leaves the folder unchanged.
void ExportRun::commit() {
  impl_->checkBuilt();
  Changes changes = impl_->compare();
  const std::vector<const TableChanges*> shrinking = exporting::shrinkingTables(changes);
  // Without a question set, a shrinking export goes on; the question is asked only when some table
  // shrinks.
  if (!shrinking.empty() && impl_->shrink && !impl_->shrink(shrinking))
    throw Error(shrinkRefusal(shrinking));
  workfolder::Change change;
  change.operation = "exportación";
  // As a full path: the copy's description is read later, from elsewhere.
  change.source =
      impl_->documentPath.empty() ? std::string() : files::fullPath(impl_->documentPath);
  impl_->staging.commit(tableNames(), change);
  // Set only after staging.commit returns; if it throws, the run stays uncommitted.
  impl_->committed = true;
  // The copy that keeps the replaced tables, when any was replaced.
  const std::vector<copies::Copy> copies = copies::list(impl_->session.folder());
  // Zero when no copy is listed or no table existed before, as in compare; otherwise the number of
  // the first copy copies::list gives.
  changes.copy = copies.empty() || !replacesAny(changes) ? 0 : copies.front().number;
  impl_->done = std::move(changes);
}

ExportSummary runExport(Lists lists, const std::string& qtemp, const StartTimeDialog& askStartTime,
                        Notices* notices, const std::string& documentPath,
                        const ExportChoices& choices) {
  ExportRun run(std::move(lists), qtemp, notices, documentPath);
  run.setShrinkQuestion(choices.shrink);
  ExportSummary summary;
  const std::vector<std::string>& names = tableNames();
  summary.rows.emplace_back(names[kMaterias], run.ExportarMaterias());
  summary.rows.emplace_back(names[kProfesores], run.ExportarProfesores());
  summary.rows.emplace_back(names[kAulas], run.ExportarAulas());
  summary.rows.emplace_back(names[kGrupos], run.ExportarGrupos());
  summary.rows.emplace_back(names[kAsignaturas], run.ExportarAsignaturas());
  summary.rows.emplace_back(names[kTramos], run.ExportarTramos(askStartTime));
  // Released before commit, so the lists are not held while the tables are compared and replaced.
  run.releaseLists();
  if (!choices.simulate)
    run.commit();
  // When simulating, this comes from compare, and copy is the number a copy would have taken.
  summary.changes = run.changes();
  return summary;
}

}  // namespace tts
