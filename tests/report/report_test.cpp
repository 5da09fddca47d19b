// The transfer report: its name beside the document, and the page as
// python's HTML parser reads it (self-contained, balanced, UTF-8), with the
// notices grouped by kind and control characters made visible.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "kit/run_program.h"
#include "report/report.h"
#include "system/files.h"
#include "system/text.h"
#include "tests/support/testing.h"

namespace tts::testing {
namespace {

using report::Direction;

struct NameCase {
  Direction direction;
  const char* document;
  const char* report;
};

TEST(ReportPath, BesideTheDocumentNamedAfterItOnePerDirection) {
  const NameCase cases[] = {
      {Direction::Export, "escuela.xml", "InformeExportacionescuela.html"},
      {Direction::Import, "escuela.xml", "InformeImportacionescuela.html"},
      {Direction::Import, "escuela", "InformeImportacionescuela.html"},
      {Direction::Export, "curso.2026.XML", "InformeExportacioncurso.2026.html"},
      {Direction::Export,
       "Espa\xF1"
       "a.xml",
       "InformeExportacionEspa\xF1"
       "a.html"},
  };
  TempFolder folder;
  for (const NameCase& c : cases) {
    EXPECT_EQ(report::reportPath(c.direction, folder.file(c.document)), folder.file(c.report))
        << c.document;
  }
}

Notices someNotices() {
  Notices notices;
  Notice unplaced;
  unplaced.kind = NoticeKind::SinColocar;
  unplaced.table = "SOLUC";
  unplaced.record = 7;
  unplaced.field = "DIA";
  unplaced.value = "0";
  unplaced.teacher =
      "GAR (Garc\xED"
      "a & <Hijos>)";
  unplaced.day = "0";
  unplaced.hour = "3";
  unplaced.text = "Sin colocar";
  notices.add(unplaced);
  Notice control = unplaced;
  control.kind = NoticeKind::CaracterOmitido;
  control.field = "X_DEPCENTRO";
  control.value = "D\x01";
  control.text = "Control";
  notices.add(control);
  Notice encoding;
  encoding.kind = NoticeKind::CodificacionSupuesta;
  encoding.table = "SOLUC";
  encoding.value = "UTF-8";
  encoding.text = "UTF-8 supuesto";
  notices.add(encoding);
  return notices;
}

// What check_report.py reads in the page; "" when it could not run.
std::string readPage(const TempFolder& folder, const std::string& page) {
  const std::string file = folder.write("informe.html", page);
  const char* source = std::getenv("TTS_SOURCE_DIR");
  const kit::ProgramRun run = kit::runProgram(
      {TTS_PYTHON, std::string(source ? source : ".") + "/tests/report/check_report.py", file});
  EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
  return run.out + run.err;
}

TEST(ReportPage, TheImportGroupsItsNoticesByKindWithTheirClasses) {
  const Notices notices = someNotices();
  report::RunReport run;
  run.direction = Direction::Import;
  run.document = "escuela.xml";
  run.when = "12/12/2026 20:30";
  run.resultFile = "ResultadoTempaxescuela.xml";
  run.teachers = 6;
  run.activities = 70;
  run.withoutGroup = 6;
  run.notices = &notices;
  TempFolder folder;
  EXPECT_EQ(readPage(folder, report::renderHtml(run)),
            "charset utf-8\n"
            "title Informe de la importaci\xC3\xB3n - escuela.xml\n"
            "section -\n"
            "h2 Qu\xC3\xA9 se ha transferido\n"
            "section -\n"
            "h2 3 avisos\n"
            "section sin_colocar\n"
            "h2 Clases sin colocar en el horario1\n"
            "SOLUC, registro 7|GAR (Garc\xC3\xAD"
            "a & <Hijos>)|0|3|DIA|0|Sin colocar\n"
            "section caracter_omitido\n"
            "h2 Caracteres que el documento no admite1\n"
            "SOLUC, registro 7|GAR (Garc\xC3\xAD"
            "a & <Hijos>)|0|3|X_DEPCENTRO|D\xE2\x90\x81|Control\n"
            "section codificacion_supuesta\n"
            "h2 Tablas le\xC3\xAD"
            "das con otra codificaci\xC3\xB3n1\n"
            "SOLUC||UTF-8|UTF-8 supuesto\n");
}

TEST(ReportPage, AnExportWithoutNoticesSaysSoAndListsItsTables) {
  report::RunReport run;
  run.direction = Direction::Export;
  run.document = "escuela.xml";
  run.tables = {{"ASIGNOMT", 8}, {"PROFT", 1}};
  TempFolder folder;
  const std::string page = report::renderHtml(run);
  EXPECT_EQ(readPage(folder, page),
            "charset utf-8\n"
            "title Informe de la exportaci\xC3\xB3n - escuela.xml\n"
            "section -\n"
            "h2 Qu\xC3\xA9 se ha transferido\n"
            "section -\n"
            "h2 Sin avisos\n");
  EXPECT_NE(page.find("<dt>Materias (ASIGNOMT)</dt><dd>8 filas</dd>"), std::string::npos);
  EXPECT_NE(page.find("<dt>Profesores (PROFT)</dt><dd>1 fila</dd>"), std::string::npos);
}

// The kinds that tell what the generator would confuse have their sections,
// titles and the lists' records like the others of the export.
TEST(ReportPage, TheExportTellsMissingListsAndConfusedCodes) {
  Notices notices;
  auto add = [&](NoticeKind kind, const std::string& list, size_t record, const std::string& field,
                 const std::string& value) {
    Notice notice;
    notice.kind = kind;
    notice.list = list;
    notice.record = record;
    notice.field = field;
    notice.value = value;
    notice.text = noticeKindName(kind);
    notices.add(notice);
  };
  add(NoticeKind::ListaAusente, "TRAMOS", 0, "", "");
  add(NoticeKind::CodigoDuplicado, "PROFESORES", 3, "ABREV", "MAR");
  add(NoticeKind::CodigoVacio, "AULAS", 1, "ABREV", "");
  add(NoticeKind::ReferenciaDesconocida, "ASIGNATURAS", 2, "CGRUP", "2B");
  report::RunReport run;
  run.direction = Direction::Export;
  run.document = "escuela.xml";
  run.tables = {{"PROFT", 3}};
  run.notices = &notices;
  TempFolder folder;
  EXPECT_EQ(readPage(folder, report::renderHtml(run)),
            "charset utf-8\n"
            "title Informe de la exportaci\xC3\xB3n - escuela.xml\n"
            "section -\n"
            "h2 Qu\xC3\xA9 se ha transferido\n"
            "section -\n"
            "h2 4 avisos\n"
            "section lista_ausente\n"
            "h2 Listas que el documento no tiene1\n"
            "TRAMOS|||lista_ausente\n"
            "section codigo_duplicado\n"
            "h2 C\xC3\xB3"
            "digos que Tempaxin confundir\xC3\xAD"
            "a1\n"
            "PROFESORES, registro 3|ABREV|MAR|codigo_duplicado\n"
            "section codigo_vacio\n"
            "h2 Filas sin c\xC3\xB3"
            "digo1\n"
            "AULAS, registro 1|ABREV||codigo_vacio\n"
            "section referencia_desconocida\n"
            "h2 Asignaturas con un grupo, aula o materia que no existe1\n"
            "ASIGNATURAS, registro 2|CGRUP|2B|referencia_desconocida\n");
}

TEST(ReportFile, WritesThePageBesideTheDocumentReplacingTheLast) {
  TempFolder folder;
  report::RunReport run;
  run.direction = Direction::Export;
  run.document = folder.file("escuela.xml");
  folder.write("InformeExportacionescuela.html", "viejo");
  report::writeReport(run);
  EXPECT_EQ(folder.read("InformeExportacionescuela.html"), report::renderHtml(run));
  EXPECT_EQ(files::list(folder.path()).size(), 1u) << "no temporary file is left";
}

}  // namespace
}  // namespace tts::testing
