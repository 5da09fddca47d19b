/*
 * Gives the shared pieces the commands need: the working folder they act on, the message for a
 * missing document, and the platform's pointer to further help.
 */
#include <cstdlib>
#include <string>

#include "cli/commands.h"
#include "cli/help.h"
#include "system/files.h"
#include "workfolder/workfolder.h"

namespace tts::cli {

std::string workingFolder(const std::string& qtempOption) {
  // A given --qtemp is returned as written, with no check that it exists.
  if (!qtempOption.empty())
    return qtempOption;
#ifdef _WIN32
  return workfolder::kGeneratorFolder;
#else
  // Where a timetable generator running under Wine keeps its tables.
  std::string prefix;
  // An empty WINEPREFIX or HOME counts as unset; with neither, the folder is relative to the
  // current directory, under .wine.
  if (const char* wp = std::getenv("WINEPREFIX"); wp && *wp) {
    prefix = wp;
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    prefix = files::join(home, ".wine");
  } else {
    prefix = ".wine";
  }
  return files::join(files::join(prefix, "drive_c"), "QTEMP");
#endif
}

std::string noDocument(const std::string& path) {
  return "No existe archivo: " + files::quotedPath(path);
}

std::string moreInformation() {
#ifdef _WIN32
  return "Más información en la ayuda del programa (SCOLVIA.chm), «La herramienta de\n"
         "línea de órdenes transtempax»; los mensajes de error, en «Mensajes de error y\n"
         "qué hacer».";
#else
  return "Más información en la página de manual: man transtempax\n"
         "Los mensajes de error y qué hacer: /usr/share/doc/transtempax/errores.htm";
#endif
}

}  // namespace tts::cli
