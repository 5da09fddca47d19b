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

// The export's changes come after what was written: per table the counts,
// the rows by code and name, and the values lost with the copy that keeps
// them; a table the folder did not have is new.
TEST(ReportPage, TheExportShowsWhatItChangedInTheTables) {
  Changes changes;
  changes.copy = 3;
  TableChanges aulat;
  aulat.table = "AULAT";
  aulat.existed = true;
  aulat.before = 2;
  aulat.after = 2;
  aulat.kept = 1;
  aulat.added = {{"A3", "Aula <3>"}};
  aulat.removed = {{"A2", "Aula 2"}};
  aulat.changed = {{{"A1", "Aula 1"}, {"NOMBRE", "EDIFICIO"}}};
  aulat.lost = {{"MAXALUM", 12}};
  TableChanges proft;
  proft.table = "PROFT";
  proft.after = 1;
  proft.added = {{"ANA", "Ana"}};
  changes.tables = {aulat, proft};
  report::RunReport run;
  run.direction = Direction::Export;
  run.document = "escuela.xml";
  run.changes = &changes;
  const std::string page = report::renderHtml(run);
  const size_t section = page.find("<section id=\"cambios\">");
  ASSERT_NE(section, std::string::npos);
  EXPECT_LT(page.find("Qu\xC3\xA9 se ha transferido"), section);
  EXPECT_EQ(page.substr(section, page.find("</section>", section) - section),
            "<section id=\"cambios\">\n<h2>Cambios en las tablas de Tempaxin</h2>\n"
            "<h3>AULAT</h3>\n<p>2 filas antes, 2 filas ahora: 1 a\xC3\xB1"
            "adida, 1 quitada, 1 cambiada</p>\n"
            "<p>A\xC3\xB1"
            "adidas (1):</p>\n<ul>\n<li>A3 (Aula &lt;3&gt;)</li>\n</ul>\n"
            "<p>Quitadas (1):</p>\n<ul>\n<li>A2 (Aula 2)</li>\n</ul>\n"
            "<p>Cambiadas (1):</p>\n<ul>\n<li>A1 (Aula 1): NOMBRE, EDIFICIO</li>\n</ul>\n"
            "<p class=\"lost\"><b>Valores que se pierden</b> (la exportaci\xC3\xB3n no los "
            "escribe; la copia 3 los guarda):</p>\n<ul>\n<li>MAXALUM de 12 filas</li>\n</ul>\n"
            "<h3>PROFT</h3>\n<p>Tabla nueva: 1 fila</p>\n");
  TempFolder folder;
  EXPECT_NE(readPage(folder, page).find("section cambios\nh2 Cambios en las tablas de Tempaxin\n"),
            std::string::npos);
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
