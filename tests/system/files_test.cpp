// The file helpers that are the same on every system, on real folders: paths
// taken apart and joined with the system's separators, a file replaced, a
// folder moved, a copy kept, folders made, and the whole messages of their
// failures.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "system/files.h"
#include "tests/support/testing.h"

namespace tts::testing {
namespace {

// A path and the two parts it splits into; the folder part keeps its trailing separator, so
// joining the parts rebuilds the path exactly.
struct PathCase {
  const char* path;
  const char* folder;  // folderPart()
  const char* name;    // namePart()
};

// A folder and a name, with the single path that join must make of them.
struct JoinCase {
  const char* folder;
  const char* name;
  const char* joined;
};

#ifdef _WIN32
// On Windows a backslash, a slash or a drive's colon ends the folder part, and a path that ends in
// a separator has an empty name.
const PathCase kPaths[] = {
    {"C:\\QTEMP\\SOLUC.DBF", "C:\\QTEMP\\", "SOLUC.DBF"},
    {"C:\\QTEMP/scolvia/escuela.xml", "C:\\QTEMP/scolvia/", "escuela.xml"},
    {"C:SOLUC.DBF", "C:", "SOLUC.DBF"},  // a drive's own folder
    {"\\\\servidor\\qtemp\\SOLUC.DBF", "\\\\servidor\\qtemp\\", "SOLUC.DBF"},
    {"C:\\QTEMP\\", "C:\\QTEMP\\", ""},
    {"escuela.xml", "", "escuela.xml"},
    {"", "", ""},
};
// A separator is added only after a folder that is not empty and ends in none: C:\QTEMP gains a
// backslash, while C:\QTEMP\, C:/QTEMP/ and C: stay as they are.
const JoinCase kJoins[] = {
    {"C:\\QTEMP", "SOLUC.DBF", "C:\\QTEMP\\SOLUC.DBF"},
    {"C:\\QTEMP\\", "SOLUC.DBF", "C:\\QTEMP\\SOLUC.DBF"},
    {"C:/QTEMP/", "SOLUC.DBF", "C:/QTEMP/SOLUC.DBF"},
    {"C:", "SOLUC.DBF", "C:SOLUC.DBF"},
    {"", "SOLUC.DBF", "SOLUC.DBF"},
};
#else
// Elsewhere only a slash separates, and the root "/" is all folder part with an empty name.
const PathCase kPaths[] = {
    {"/srv/qtemp/SOLUC.DBF", "/srv/qtemp/", "SOLUC.DBF"},
    {"qtemp/scolvia/escuela.xml", "qtemp/scolvia/", "escuela.xml"},
    {"qtemp\\SOLUC.DBF", "", "qtemp\\SOLUC.DBF"},  // a backslash is part of a name here
    {"C:SOLUC.DBF", "", "C:SOLUC.DBF"},            // and so is a colon
    {"/srv/qtemp/", "/srv/qtemp/", ""},
    {"/", "/", ""},
    {"escuela.xml", "", "escuela.xml"},
    {"", "", ""},
};
const JoinCase kJoins[] = {
    {"/srv/qtemp", "SOLUC.DBF", "/srv/qtemp/SOLUC.DBF"},
    {"/srv/qtemp/", "SOLUC.DBF", "/srv/qtemp/SOLUC.DBF"},
    {"qtemp\\", "SOLUC.DBF", "qtemp\\/SOLUC.DBF"},
    {"", "SOLUC.DBF", "SOLUC.DBF"},
};
#endif

// Each case also joins its own parts back, which holds for the empty path and for paths ending in
// a separator.
TEST(FilePaths, FolderAndNamePartsSplitAtTheLastSeparatorAndJoinBack) {
  for (const PathCase& c : kPaths) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(files::folderPart(c.path), c.folder);
    EXPECT_EQ(files::namePart(c.path), c.name);
    EXPECT_EQ(files::join(files::folderPart(c.path), files::namePart(c.path)), c.path);
  }
}

TEST(FilePaths, JoinPutsOneSeparatorBetweenFolderAndName) {
  for (const JoinCase& c : kJoins) {
    // Names both inputs on a failure, since one loop runs every case.
    SCOPED_TRACE(std::string(c.folder) + " + " + c.name);
    EXPECT_EQ(files::join(c.folder, c.name), c.joined);
  }
}

// The first replace overwrites a file already at the target; the second moves the file now at
// SOLUC.DBF to a name with no file yet.
TEST(FileMoves, ReplaceGivesTheFileItsNewPathOverAnOldOne) {
  TempFolder folder;
  const std::string from = folder.write("~nuevo.tmp", "nuevo");
  const std::string to = folder.write("SOLUC.DBF", "viejo");
  files::replace(from, to);
  EXPECT_EQ(folder.read("SOLUC.DBF"), "nuevo");
  EXPECT_FALSE(files::exists(from));
  // Where nothing stood before, it simply arrives.
  files::replace(to, folder.file("OTRA.DBF"));
  EXPECT_EQ(folder.read("OTRA.DBF"), "nuevo");
}

TEST(FileMoves, MoveFolderTakesItsContentsAlong) {
  TempFolder folder;
  files::createFolder(folder.file("copia"));
  // write joins the name under the folder, so a name with a subfolder lands inside copia.
  folder.write(files::join("copia", "SOLUC.DBF"), "filas");
  files::moveFolder(folder.file("copia"), folder.file("restaurada"));
  EXPECT_FALSE(files::isFolder(folder.file("copia")));
  EXPECT_EQ(folder.read(files::join("restaurada", "SOLUC.DBF")), "filas");
}

// Both messages end with the reason after a colon; replace names the target before the source,
// moveFolder the source before the target.
TEST(FileMoves, FailuresNameBothPathsAndTheReason) {
  TempFolder folder;
  const std::string missing = folder.file("falta.tmp");
  const std::string to = folder.file("SOLUC.DBF");
  EXPECT_THROW_MSG(files::replace(missing, to), "No se puede reemplazar el archivo '" + to +
                                                    "' por '" + missing + "': no existe");
  EXPECT_THROW_MSG(files::moveFolder(missing, to), "No se puede cambiar el nombre de la carpeta '" +
                                                       missing + "' a '" + to + "': no existe");
}

TEST(FileMoves, AKeptCopyHoldsTheBytesAndLeavesTheFile) {
  TempFolder folder;
  const std::string from = folder.write("SOLUC.DBF", "filas");
  files::createFolder(folder.file("copia"));
  const std::string to = files::join(folder.file("copia"), "SOLUC.DBF");
  files::keepCopy(from, to);
  EXPECT_EQ(folder.read(files::join("copia", "SOLUC.DBF")), "filas");
  EXPECT_EQ(folder.read("SOLUC.DBF"), "filas");
  EXPECT_FALSE(files::exists(to + "~")) << "no passing copy is left";
}

TEST(FileMoves, AKeptCopyOfAMissingFileNamesIt) {
  TempFolder folder;
  const std::string from = folder.file("falta.DBF");
  const std::string to = folder.file("copia.DBF");
#ifdef _WIN32
  // Without a link the copy is written, and reading it fails.
  const std::string expected = "No se puede leer el archivo '" + from + "': no existe";
#else
  // Elsewhere the message names both the source and the target.
  const std::string expected =
      "No se puede guardar una copia de '" + from + "' en '" + to + "': no existe";
#endif
  EXPECT_THROW_MSG(files::keepCopy(from, to), expected);
}

TEST(NewFolders, ACreatedFolderMayExistAlreadyButNeedsItsParent) {
  TempFolder folder;
  files::createFolder(folder.file("copias"));
  folder.write(files::join("copias", "dentro"), "x");
  files::createFolder(folder.file("copias"));  // there already: nothing changes
  EXPECT_EQ(folder.read(files::join("copias", "dentro")), "x");
  // Its parent falta was never made, so createFolder must fail rather than make both.
  const std::string deeper = files::join(folder.file("falta"), "copias");
#ifdef _WIN32
  const char* reason = "la carpeta no existe";
#else
  const char* reason = "no existe";
#endif
  EXPECT_THROW_MSG(files::createFolder(deeper),
                   "No se puede crear la carpeta '" + deeper + "': " + reason);
}

TEST(NewFolders, UniqueOnesAreNewEmptyAndNamedByTheirPrefix) {
  TempFolder parent;
  std::set<std::string> made;
  // Twenty folders with one prefix in one parent must all be new, empty and distinct.
  for (int i = 0; i < 20; ++i) {
    const std::string path = files::makeUniqueFolder(parent.path(), "~copia");
    EXPECT_TRUE(files::isFolder(path));
    EXPECT_TRUE(files::list(path).empty());
    // join with an empty name gives the parent plus a separator, the form folderPart returns.
    EXPECT_EQ(files::folderPart(path), files::join(parent.path(), ""));
    // rfind from position 0 matches only at the start, so 0 means the name begins with the prefix.
    EXPECT_EQ(files::namePart(path).rfind("~copia", 0), 0u) << path;
    // Six characters of prefix followed by sixteen more.
    EXPECT_EQ(files::namePart(path).size(), 6u + 16u) << path;
    made.insert(path);
  }
  EXPECT_EQ(made.size(), 20u);
}

TEST(NewFolders, AUniqueFolderInAMissingParentNamesTheParent) {
  TempFolder folder;
  const std::string parent = folder.file("falta");
#ifdef _WIN32
  const char* reason = "la carpeta no existe";
#else
  const char* reason = "no existe";
#endif
  // The message names the parent given, not a folder inside it.
  EXPECT_THROW_MSG(files::makeUniqueFolder(parent, "~copia"),
                   "No se puede crear una carpeta en '" + parent + "': " + reason);
}

}  // namespace
}  // namespace tts::testing
