// The working folder against real processes: an export killed after every
// file operation, tables held by other processes in every way a native
// program can see, odd entries under a table's name, two runs at once.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "dbase/messages.h"
#include "export/restore.h"
#include "interchange/records.h"
#include "system/fault.h"
#include "system/files.h"
#include "system/folder_lock.h"
#include "system/text.h"
#include "tests/export/commit_fixture.h"
#include "tests/export/export_fixture.h"
#include "tests/support/child.h"
#include "tests/support/fault_scope.h"
#include "workfolder/copies.h"
#include "workfolder/workfolder.h"

namespace tts::testing {
namespace {

// The copies' files with their bytes, newest copy first.
std::vector<Snapshot> copiesNow(const std::string& folder) {
  // Reads each copy's files in the order copies::list returns them, keyed by the names the copy
  // records. A whole copy therefore compares equal to tableFiles of the set it came from.
  std::vector<Snapshot> out;
  for (const copies::Copy& copy : copies::list(folder)) {
    Snapshot files;
    for (const std::string& name : copy.files) {
      auto bytes = files::readAll(files::join(copy.path, name));
      files[name] = std::string(bytes.begin(), bytes.end());
    }
    out.push_back(files);
  }
  return out;
}

TEST(Crash, AnExportKilledAfterAnyFileOperationLeavesTheOldOrTheNewSetAfterTheNextRun) {
  const long total = stepsOfAnExport();
  int killedOld = 0;
  int killedNew = 0;
  // Steps run to total + 1, so the last pass arms a fault past the export's last operation. That
  // child finishes and exits 0, as the assert below expects.
  for (long step = 1; step <= total + 1; ++step) {
    SCOPED_TRACE("step " + std::to_string(step));
    CommitScene scene;
    // The export runs inside runInChild. Its result is compared with fault::kExitCode, the code an
    // armed Exit fault ends the process with, so each step acts like a kill right after that
    // operation.
    const int code = runInChild([&] {
      fault::arm(step, fault::Mode::Exit);
      scene.exportNew();
    });
    ASSERT_EQ(code, step <= total ? fault::kExitCode : 0);
    { workfolder::Session next(scene.qtemp.path()); }
    const Snapshot after = scene.now();
    // Either outcome is allowed at every step. The old set must come with no copy, and the new set
    // with exactly one copy holding the old tables.
    if (after == oldSet()) {
      ++killedOld;
      EXPECT_TRUE(copiesNow(scene.qtemp.path()).empty());
    } else {
      EXPECT_EQ(after, newSet());
      ++killedNew;
      // The replaced tables, whole, in the copy.
      EXPECT_EQ(copiesNow(scene.qtemp.path()), std::vector<Snapshot>{tableFiles(oldSet())});
    }
    // Nothing else in the copies' folder: an undone commit keeps no copy.
    EXPECT_EQ(files::list(scene.qtemp.file(copies::kFolder)).size(),
              copies::list(scene.qtemp.path()).size());
  }
  // Killed before the journal: the old set; after it: the new one.
  EXPECT_GT(killedOld, 0);
  // The unarmed last pass alone gives one new set. Requiring more than one proves that at least
  // one killed export was carried forward by the next run.
  EXPECT_GT(killedNew, 1);
}

TEST(Crash, ARestoreKilledAfterAnyFileOperationLeavesOneWholeSetAfterTheNextRun) {
  const long total = stepsOfARestore();
  int restored = 0;
  int notRestored = 0;
  for (long step = 1; step <= total + 1; ++step) {
    SCOPED_TRACE("step " + std::to_string(step));
    CommitScene scene;
    scene.exportNew();
    const int code = runInChild([&] {
      fault::arm(step, fault::Mode::Exit);
      restoreCopy(scene.qtemp.path());
    });
    ASSERT_EQ(code, step <= total ? fault::kExitCode : 0);
    { workfolder::Session next(scene.qtemp.path()); }
    const Snapshot after = scene.now();
    // An undone restore leaves the new set and only the export's copy of the old tables. A
    // finished one adds a copy of the new tables in front.
    if (after == newSet()) {
      ++notRestored;
      EXPECT_EQ(copiesNow(scene.qtemp.path()), std::vector<Snapshot>{tableFiles(oldSet())});
    } else {
      EXPECT_EQ(after, oldSet());
      ++restored;
      // The tables the restore replaced are a whole copy, so it can be undone.
      EXPECT_EQ(copiesNow(scene.qtemp.path()),
                (std::vector<Snapshot>{tableFiles(newSet()), tableFiles(oldSet())}));
    }
    EXPECT_EQ(files::list(scene.qtemp.file(copies::kFolder)).size(),
              copies::list(scene.qtemp.path()).size());
  }
  EXPECT_GT(notRestored, 0);
  // As with exports, the unarmed pass counts once as restored. More than one means a killed
  // restore was completed by the next run.
  EXPECT_GT(restored, 1);
}

TEST(Crash, AnExportKilledWhilePruningLeavesOnlyWholeCopiesThatRestore) {
  // A folder with as many copies as are kept: the next export prunes one.
  CommitScene full;
  // The scene's first export went into an empty folder and kept nothing, so kKept more exports
  // fill the copies exactly. The export under test must then prune one.
  for (size_t i = 0; i < copies::kKept; ++i)
    full.exportNew();
  const auto fill = [&](const CommitScene& scene) {
    // Overwriting each fresh scene with the full folder gives every step the same kKept copies
    // without redoing the exports.
    std::filesystem::copy(full.qtemp.path(), scene.qtemp.path(),
                          std::filesystem::copy_options::recursive |
                              std::filesystem::copy_options::overwrite_existing);
  };
  long total = 0;
  {
    CommitScene scene;
    fill(scene);
    // The steps are counted on a filled scene so that the count includes the pruning.
    total = fileStepsOf([&] { scene.exportNew(); });
  }
  // The pruning is the export's last steps, a dozen of them.
  int tried = 0;
  // Tries the last 21 steps, from total - 20 to total, clamped to step 1. Every step is within the
  // count, so each child must die with the fault code.
  for (long step = std::max(1L, total - 20); step <= total; ++step) {
    SCOPED_TRACE("step " + std::to_string(step));
    CommitScene scene;
    fill(scene);
    ASSERT_EQ(runInChild([&] {
                fault::arm(step, fault::Mode::Exit);
                scene.exportNew();
              }),
              fault::kExitCode);
    { workfolder::Session next(scene.qtemp.path()); }
    const std::vector<copies::Copy> all = copies::list(scene.qtemp.path());
    // A pruning cut short may leave the extra copy behind. Every copy listed must still have all
    // the files its description names.
    ASSERT_GE(all.size(), copies::kKept);
    for (const copies::Copy& copy : all)
      EXPECT_TRUE(copy.missing.empty()) << copy.name;
    // The oldest copy listed restores whole.
    const Snapshot kept = copiesNow(scene.qtemp.path()).back();
    // The oldest copy is restored by number, since an interrupted pruning may have left more than
    // kKept copies. The table files must match the bytes read just before.
    restoreCopy(scene.qtemp.path(), all.back().number);
    EXPECT_EQ(tableFiles(scene.now()), kept);
    ++tried;
  }
  std::printf("poda: %d muertes probadas\n", tried);
}

TEST(Crash, AnExportKilledAtAnyStepIsFinishedByTheNextExportToo) {
  const long total = stepsOfAnExport();
  // Only every third step is tried, to keep the run short. Here the recovery is done by the next
  // export itself, not by a separate Session.
  for (long step = 1; step <= total; step += 3) {
    SCOPED_TRACE("step " + std::to_string(step));
    CommitScene scene;
    ASSERT_EQ(runInChild([&] {
                fault::arm(step, fault::Mode::Exit);
                scene.exportNew();
              }),
              fault::kExitCode);
    scene.exportNew();
    EXPECT_EQ(scene.now(), newSet());
  }
}

// Ways another process holds a file.
struct Hold {
  const char* title;
  // take receives the descriptor the holder opened read-write on the table and applies one kind of
  // hold to it.
  std::function<void(int fd)> take;
};

// A zero-initialised flock has l_start and l_len 0, which write-locks the whole file whatever its
// length. command selects a process-owned lock (F_SETLK) or an open-file-description lock
// (F_OFD_SETLK).
void lockRange(int fd, int command) {
  struct flock lock {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  // A lock that cannot be taken throws, rather than letting the holder go on without its hold.
  if (::fcntl(fd, command, &lock) != 0)
    throw std::runtime_error("fcntl");
}

// There are five holds on PROFT.DBF: a shared or exclusive flock, a whole-file record lock of
// either kind, or just an open descriptor. Each test below expects every one of them to stop the
// operation.
const Hold kHolds[] = {
    {"FlockShared", [](int fd) { ::flock(fd, LOCK_SH); }},
    {"FlockExclusive", [](int fd) { ::flock(fd, LOCK_EX); }},
    {"FcntlLock", [](int fd) { lockRange(fd, F_SETLK); }},
    {"OfdLock", [](int fd) { lockRange(fd, F_OFD_SETLK); }},
    {"MerelyOpen", [](int) {}},
};

class HeldTable : public ::testing::TestWithParam<Hold> {};

TEST_P(HeldTable, StopsTheExportBeforeAnythingChanges) {
  CommitScene scene;
  const std::string proft = scene.qtemp.file("PROFT.DBF");
  int fd = -1;
  // The holder opens and keeps the table in another process, so the fd assigned here belongs to
  // that process and not to the test.
  Holder holder([&] {
    fd = ::open(proft.c_str(), O_RDWR);
    GetParam().take(fd);
  });
  // The expected message is the dbase in-use text with the note that nothing changed appended, and
  // the folder must still equal oldSet.
  EXPECT_THROW_MSG(scene.exportNew(),
                   dbase::messages::inUse(proft) + "; la carpeta de trabajo queda como estaba");
  EXPECT_EQ(scene.now(), oldSet());
}

TEST_P(HeldTable, StopsARestoreBeforeAnythingChanges) {
  CommitScene scene;
  scene.exportNew();
  const std::string proft = scene.qtemp.file("PROFT.DBF");
  Holder holder([&] {
    int fd = ::open(proft.c_str(), O_RDWR);
    GetParam().take(fd);
  });
  EXPECT_THROW_MSG(restoreCopy(scene.qtemp.path()),
                   dbase::messages::inUse(proft) + "; la carpeta de trabajo queda como estaba");
  EXPECT_EQ(scene.now(), newSet());
  // The refused restore keeps the one copy it was asked to restore and adds none.
  EXPECT_EQ(copiesNow(scene.qtemp.path()), std::vector<Snapshot>{tableFiles(oldSet())});
}

TEST_P(HeldTable, StopsTheImportToo) {
  CommitScene scene;
  const std::string proft = scene.qtemp.file("PROFT.DBF");
  Holder holder([&] {
    int fd = ::open(proft.c_str(), O_RDWR);
    GetParam().take(fd);
  });
  // Opening the table exclusively, as an import does, must meet the same holds with the same
  // in-use text, without the suffix.
  dbase::Table table(scene.qtemp.path(), "PROFT", dbase::Access::Exclusive);
  EXPECT_THROW_MSG(table.open(), dbase::messages::inUse(proft));
}

INSTANTIATE_TEST_SUITE_P(Ways, HeldTable, ::testing::ValuesIn(kHolds),
                         [](const ::testing::TestParamInfo<Hold>& p) {
                           return std::string(p.param.title);
                         });

TEST(Crash, ATableFreedByItsHolderIsReplaced) {
  CommitScene scene;
  {
    // The holder opens PROFT read-only and is ended when this block closes. By the time the export
    // starts, no descriptor on the table remains.
    Holder holder([&] { ::open(scene.qtemp.file("PROFT.DBF").c_str(), O_RDONLY); });
  }
  scene.exportNew();
  EXPECT_EQ(scene.now(), newSet());
}

// Sorting makes two listings comparable whatever order files::list yields.
std::vector<std::string> sortedNames(const std::string& folder) {
  std::vector<std::string> names = files::list(folder);
  std::sort(names.begin(), names.end());
  return names;
}

// Entries under a table's name that are not regular files.
struct OddEntry {
  const char* title;
  std::function<void(const std::string& path, const TempFolder& folder)> make;
};

// Each maker puts a non-regular entry at the given path. The test uses aulat.mdx, so the export
// must match the AULAT table's index through a lower-case name.
const OddEntry kOddEntries[] = {
    {"DanglingLink",
     [](const std::string& path, const TempFolder&) {
       ASSERT_EQ(::symlink("no-existe.dbf", path.c_str()), 0);
     }},
    {"LinkToAFolder",
     [](const std::string& path, const TempFolder& folder) {
       files::createFolder(folder.file("carpeta"));
       ASSERT_EQ(::symlink(folder.file("carpeta").c_str(), path.c_str()), 0);
     }},
    {"LinkToAFile",
     [](const std::string& path, const TempFolder& folder) {
       // notas.txt is the user's file that the scene writes, so this link points at an existing
       // regular file.
       ASSERT_EQ(::symlink(folder.file("notas.txt").c_str(), path.c_str()), 0);
     }},
    {"Fifo", [](const std::string& path,
                const TempFolder&) { ASSERT_EQ(::mkfifo(path.c_str(), 0666), 0); }},
    {"Folder", [](const std::string& path, const TempFolder&) { files::createFolder(path); }},
};

class OddTableEntry : public ::testing::TestWithParam<OddEntry> {};

TEST_P(OddTableEntry, IsRefusedByNameAndKept) {
  CommitScene scene;
  const std::string odd = scene.qtemp.file("aulat.mdx");
  GetParam().make(odd, scene.qtemp);
  struct stat before {};
  // lstat describes the entry itself, not a link's target. Comparing mode and inode afterwards
  // shows the entry was neither replaced nor followed.
  ASSERT_EQ(::lstat(odd.c_str(), &before), 0);
  // Names only: reading a FIFO would wait for a writer.
  const std::vector<std::string> names = sortedNames(scene.qtemp.path());
  EXPECT_THROW_MSG(scene.exportNew(),
                   "No se puede sustituir la tabla AULAT en '" + scene.qtemp.path() + "' ('" + odd +
                       "' no es un archivo normal: es un enlace, una carpeta u otra clase de "
                       "entrada); la carpeta de trabajo queda como estaba");
  EXPECT_EQ(sortedNames(scene.qtemp.path()), names);
  // PROFT still holds the old teacher and its index keeps the scene's bytes, so no table was
  // swapped before the refusal.
  EXPECT_EQ(readTable(scene.qtemp.path(), "PROFT").column("NOMBRE"),
            std::vector<std::string>{"Vieja"});
  EXPECT_EQ(scene.qtemp.read("PROFT.MDX"), "\x01\x02 \xFF");
  struct stat after {};
  ASSERT_EQ(::lstat(odd.c_str(), &after), 0);
  EXPECT_EQ(after.st_mode, before.st_mode);
  EXPECT_EQ(after.st_ino, before.st_ino);
}

INSTANTIATE_TEST_SUITE_P(Kinds, OddTableEntry, ::testing::ValuesIn(kOddEntries),
                         [](const ::testing::TestParamInfo<OddEntry>& p) {
                           return std::string(p.param.title);
                         });

TEST(Crash, AnExportWaitsForAnotherRunOfOursThenGivesUpChangingNothing) {
  CommitScene scene;
  {
    // The child holds the lock until it is ended, as a run that hangs would.
    Holder otherRun([&] { new files::FolderLock(scene.qtemp.path()); });
    EXPECT_THROW_MSG(scene.exportNew(), files::FolderLock::busyMessage(scene.qtemp.path()));
  }
  // The other run was killed holding the lock: its file is no obstacle.
  scene.exportNew();
  EXPECT_EQ(scene.now(), newSet());
}

TEST(Crash, TwoExportsAtOnceLeaveOneWholeSet) {
  CommitScene scene;
  auto other = loadDocument(scene.docs.write("otra.xml", utf8FromAnsi(commitSchool("Otra"))));
  // The first export waits in its start-time dialog while the second starts.
  int toChild[2];
  int fromChild[2];
  // Two pipes form a handshake. The child writes on fromChild once it is inside its start-time
  // dialog, then blocks reading toChild until the parent has tried its own export.
  ASSERT_EQ(::pipe(toChild), 0);
  ASSERT_EQ(::pipe(fromChild), 0);
  pid_t pid = ::fork();
  if (pid == 0) {
    runExport(exportListsOf(*other), scene.qtemp.path(), [&] {
      char c = 1;
      // If either end of the handshake fails, the child exits with code 3, which fails the
      // exit-status check below.
      if (::write(fromChild[1], &c, 1) != 1 || ::read(toChild[0], &c, 1) != 1)
        std::_Exit(3);
      return std::string("08:00");
    });
    // _Exit ends the forked child without running atexit handlers or static destructors in its
    // copy of the test process.
    std::_Exit(0);
  }
  char c = 0;
  // The parent goes on only once the child sits in its dialog. The busy message expected next
  // shows that the child's run holds the folder lock by then.
  ASSERT_EQ(::read(fromChild[0], &c, 1), 1);
  EXPECT_THROW_MSG(scene.exportNew(), files::FolderLock::busyMessage(scene.qtemp.path()));
  ASSERT_EQ(::write(toChild[1], &c, 1), 1);
  int status = 0;
  ::waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  // Only the child's export took effect: PROFT names the teacher "Otra", and ASIGNOMT has the two
  // subjects of commitSchool.
  EXPECT_EQ(readTable(scene.qtemp.path(), "PROFT").column("NOMBRE"),
            std::vector<std::string>{"Otra"});
  EXPECT_EQ(readTable(scene.qtemp.path(), "ASIGNOMT").rows.size(), 2u);
  for (int fd : {toChild[0], toChild[1], fromChild[0], fromChild[1]})
    ::close(fd);
}

}  // namespace
}  // namespace tts::testing
