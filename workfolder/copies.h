// The copies of replaced tables kept in the working folder, so that an export
// (or a restore) can be undone.
//
// Each commit that replaces tables keeps the files it replaced in a folder
// "copia-NNNN-AAAAMMDD-HHMMSS" inside kFolder ("~copias", a sub-folder of the
// working folder that the timetable generator does not read), with a
// description (kDescription): when, which program, what the copy's tables came
// from (where known) and what replaced them. Numbers grow by one with each
// copy and are never reused while a copy holds them. The commit
// (workfolder/workfolder.h) makes the copies; this service names, describes,
// lists and prunes them. The description names every file the copy keeps, so
// that a copy missing one shows as damaged; a copy being pruned is first
// renamed out of sight, so a copy is never seen half removed.
//
// list() throws Error naming the description of a copy that cannot be read;
// nothing else here throws (but the allocator).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tts::copies {

// The folder of the copies inside the working folder.
extern const char* const kFolder;
// The description's name inside a copy.
extern const char* const kDescription;
// How many copies a successful commit leaves.
constexpr size_t kKept = 10;

struct Copy {
  int number = 0;
  std::string name;                 // the copy's folder name inside kFolder
  std::string path;                 // the copy's folder
  std::string when;                 // "DD/MM/AAAA HH:MM:SS", local time
  std::string program;              // "TransTempaxScolvia" or "transtempax"
  std::string operation;            // "exportación" or "restauración de la copia N"
  std::string origin;               // what the kept tables came from; empty when unknown
  std::string replacedBy;           // what replaced them
  std::vector<std::string> tables;  // the tables of the commit, as T
  std::vector<std::string> files;   // the kept files there, as named in the working folder
  // Files the description names that are not there; a copy whose
  // description names no file (one of an earlier version) cannot tell.
  std::vector<std::string> missing;
};

// The copies in `workFolder`, newest (highest number) first. A folder without
// a whole description is not a copy. Throws Error when a description that is
// there cannot be read.
std::vector<Copy> list(const std::string& workFolder);

// The next copy of `workFolder`: its number and name (the time is now).
Copy next(const std::string& workFolder);

// The description of `copy` as the bytes of its file, naming `copy.files`.
std::vector<uint8_t> descriptionBytes(const Copy& copy);

// Removes all but the kKept newest copies, each first renamed out of sight
// and the copies' folder flushed; and what an interrupted pruning left out of
// sight. A copy that cannot be hidden stays whole until the next pruning;
// failures are not reported.
void prune(const std::string& workFolder);

// The name of the program that keeps copies in this process (for their
// description); the window's by default.
void setProgramName(const std::string& name);
const std::string& programName();

}  // namespace tts::copies
