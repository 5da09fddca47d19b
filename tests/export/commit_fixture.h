// A working folder as a school has it before an export: an earlier export's
// six tables (ASIGT under a lower-case name, PROFT with an index file), the
// generator's SOLUC and a file of the user's; and the two states the folder
// may be left in by a new export: unchanged, or with the new six tables.
// The earlier export went into an empty folder, so no copy is kept yet; the
// snapshots leave the copies' folder out.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "export/export_run.h"
#include "tests/support/testing.h"

namespace tts::testing {

using Snapshot = std::map<std::string, std::string>;

// A small school whose teacher is called `teacher`.
std::string commitSchool(const std::string& teacher);

class CommitScene {
 public:
  CommitScene();
  // The new export of the scene, with the dialog answering "08:00".
  ExportSummary exportNew() const;
  // The working folder's entries now.
  Snapshot now() const;

  TempFolder docs;
  TempFolder qtemp;
  std::string newPath;
  std::unique_ptr<xml::Document> newDocument;
};

// The folder of a fresh scene, and the same after a clean new export.
const Snapshot& oldSet();
const Snapshot& newSet();

// The table files of a set: SOLUC and the user's file are no table.
Snapshot tableFiles(const Snapshot& set);

// File operations of a whole export into a fresh scene, and of a restore in a
// scene after one new export.
long stepsOfAnExport();
long stepsOfARestore();

}  // namespace tts::testing
