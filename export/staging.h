// The staging folder of one export run, and the commit that puts its tables
// in place.
//
// The builders write into a new folder inside the working folder (so that
// every move is a rename on one volume). commit() hands the staged tables to
// the working folder's commit (workfolder::Session::replaceTables); until then
// the working folder is untouched, and a run that never commits leaves no
// trace: the staging folder goes with the object.
#pragma once

#include <string>
#include <vector>

#include "workfolder/workfolder.h"

namespace tts::exporting {

class Staging {
 public:
  // Creates the staging folder inside the session's working folder; the
  // session must outlive the object. Throws the file service's error when the
  // folder cannot be written.
  explicit Staging(const workfolder::Session& session);
  // Removes the staging folder, unless an unfinished commit still needs it.
  ~Staging();
  Staging(const Staging&) = delete;
  Staging& operator=(const Staging&) = delete;

  const std::string& workingFolder() const { return session_.folder(); }
  // Where the builders write their tables.
  const std::string& folder() const { return folder_; }

  // Replaces, for each table T of `tables`, the working folder's T.DBF and
  // T.MDX (found whatever their letter case) by the staged T.DBF, as
  // workfolder::Session::replaceTables says; throws its errors.
  // `change` describes the copy of the replaced files.
  void commit(const std::vector<std::string>& tables, const workfolder::Change& change);

 private:
  const workfolder::Session& session_;
  std::string folder_;
  bool keep_ = false;
};

}  // namespace tts::exporting
