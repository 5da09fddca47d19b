/*
 * Shows the questions and warnings that follow a run, in message boxes titled with the
 * application's title. They ask whether to open the report and whether to go on with an export
 * that shrinks tables, and warn that the report could not be written.
 */
#include "app/report_offer.h"

#include <shellapi.h>

#include "app/application.h"
#include "export/export_run.h"
#include "system/error.h"
#include "system/files.h"

namespace tts::app {

std::string reportQuestion(size_t notices) {
  // 1 gives "1 aviso"; 0 and 3 give "0 avisos" and "3 avisos".
  return "La transformación ha dejado " + std::to_string(notices) +
         (notices == 1 ? " aviso" : " avisos") + ". ¿Desea ver el informe?";
}

void offerReport(HWND owner, const std::string& reportPath, size_t notices) {
  const std::string question = reportQuestion(notices);
  // Any answer but Sí returns without opening the report, and so does a failure of the box itself.
  if (MessageBoxA(owner, question.c_str(), application().title.c_str(),
                  MB_YESNO | MB_ICONQUESTION) != IDYES) {
    return;
  }
  // Values above 32 mean success.
  const auto result = reinterpret_cast<INT_PTR>(
      ShellExecuteA(owner, "open", reportPath.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
  if (result <= 32) {
    throw Error("No se puede abrir el informe " + files::quotedPath(reportPath));
  }
}

bool askShrink(HWND owner, const std::vector<const TableChanges*>& tables) {
  const std::string question = shrinkQuestion(tables);
  // MB_DEFBUTTON2 makes No the answer that Enter gives.
  return MessageBoxA(owner, question.c_str(), application().title.c_str(),
                     MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) == IDYES;
}

void tellReportFailure(HWND owner, const std::string& reason) {
  std::string text = "No se ha podido escribir el informe de la transformación: " + reason;
  // A reason that already ends in a full stop keeps it; otherwise one is added, as withFullStop
  // does.
  if (text.back() != '.')
    text += '.';
  MessageBoxA(owner, text.c_str(), application().title.c_str(), MB_OK | MB_ICONWARNING);
}

}  // namespace tts::app
