// The window program's pieces that need Windows: status file, help path, the
// start-time dialog losing its owner. Its pure rules are in rules_test.cpp.
#include <gtest/gtest.h>

#include <cstdlib>

#include <string>
#include <vector>

#include "app/HoraIni.h"
#include "app/application.h"
#include "app/error_report.h"
#include "app/help.h"
#include "app/open_dialog.h"
#include "app/status_file.h"
#include "tests/support/testing.h"

namespace tts::app {
namespace {

// ---- status file ----

TEST(StatusFile, SitsBesideTheExecutable) {
  EXPECT_EQ(statusFilePath("C:\\Tempaxin\\TransTempaxScolvia.exe"), "C:\\Tempaxin\\Tempaxin.ini");
  EXPECT_EQ(helpFilePath("SCOLVIA.chm", "C:\\Tempaxin\\TransTempaxScolvia.exe"),
            "C:\\Tempaxin\\SCOLVIA.chm");
  EXPECT_EQ(helpFilePath("D:\\ayuda\\SCOLVIA.chm", "C:\\Tempaxin\\T.exe"),
            "D:\\ayuda\\SCOLVIA.chm");
}

TEST(StatusFile, CreatesTheFileWithTheSectionAndKey) {
  tts::testing::TempFolder folder;
  writeStatus(folder.file("Tempaxin.ini"), 1);
  EXPECT_EQ(folder.read("Tempaxin.ini"), "[Transformadores]\r\nTransformado=1\r\n");
  writeStatus(folder.file("Tempaxin.ini"), -1);
  EXPECT_EQ(folder.read("Tempaxin.ini"), "[Transformadores]\r\nTransformado=-1\r\n");
}

TEST(StatusFile, KeepsEveryOtherSectionAndKey) {
  tts::testing::TempFolder folder;
  folder.write("Tempaxin.ini",
               "[Centro]\r\nNombre=IES Sur\r\n[Transformadores]\r\nOtro=7\r\nTransformado=1\r\n"
               "Ultimo=x\r\n[Fin]\r\nk=v\r\n");
  writeStatus(folder.file("Tempaxin.ini"), 0);
  EXPECT_EQ(folder.read("Tempaxin.ini"),
            "[Centro]\r\nNombre=IES Sur\r\n[Transformadores]\r\nOtro=7\r\nTransformado=0\r\n"
            "Ultimo=x\r\n[Fin]\r\nk=v\r\n");
}

TEST(StatusFile, AFileThatCannotBeWrittenIsAnErrorNamingIt) {
  tts::testing::TempFolder folder;
  std::string path = folder.file("no-existe\\Tempaxin.ini");
  EXPECT_THROW_MSG(writeStatus(path, 1), "No se puede escribir el archivo de estado " + path);
}

// The help file the build compiles: its contents and its topic of context 1
// open; a context it lacks and a missing file open nothing.
TEST(Help, OpensTheBuiltFileAtItsContentsAndContextOne) {
  const char* built = std::getenv("TTS_HELP_FILE");
  if (!built || !*built)
    GTEST_SKIP() << "built without chmcmd";
  std::string path = built;
  if (path[0] == '/') {
    path = "Z:" + path;
    for (char& c : path) {
      if (c == '/')
        c = '\\';
    }
  }
  std::string saved = application().helpFile;
  application().helpFile = path;
  EXPECT_NE(showHelpContents(nullptr), nullptr);
  EXPECT_NE(showHelpContext(nullptr, 1), nullptr);
  EXPECT_EQ(showHelpContext(nullptr, 4711), nullptr);
  closeHelp();
  application().helpFile = "C:\\no-existe\\SCOLVIA.chm";
  EXPECT_EQ(showHelpContents(nullptr), nullptr);
  closeHelp();
  application().helpFile = saved;
}

}  // namespace
}  // namespace tts::app

namespace tts::app {
namespace {

// The start-time dialog's owner goes away while the dialog is up (the host
// destroyed its window): the showing ends the run, with no confirmed time.
VOID CALLBACK destroyOwner(HWND, UINT, UINT_PTR, DWORD);
HWND ownerToDestroy = nullptr;

VOID CALLBACK destroyOwner(HWND, UINT, UINT_PTR timer, DWORD) {
  KillTimer(nullptr, timer);
  DestroyWindow(ownerToDestroy);
}

TEST(StartTimeDialog, AShowingEndedByItsOwnerGoingAwayEndsTheRun) {
  ownerToDestroy = CreateWindowExA(0, "STATIC", "anfitri\xF3n", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100,
                                   nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
  ASSERT_NE(ownerToDestroy, nullptr);
  TFormInicioClase dialog(ownerToDestroy);
  SetTimer(nullptr, 0, 300, destroyOwner);
  EXPECT_THROW_MSG(dialog.ShowModal(),
                   "La ventana se cerr\xF3 antes de confirmar la hora de inicio de las clases; no "
                   "se ha cambiado ninguna tabla");
  EXPECT_FALSE(IsWindow(ownerToDestroy));
}

}  // namespace
}  // namespace tts::app
