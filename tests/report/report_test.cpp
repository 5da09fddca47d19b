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

// One report-name case: the direction, the document's file name and the report name expected
// beside it.
struct NameCase {
  Direction direction;
  const char* document;
  const char* report;
};

TEST(ReportPath, BesideTheDocumentNamedAfterItOnePerDirection) {
  // The report is named "Informe", then Exportacion or Importacion, then the document's name
  // without its last extension, whatever its case, plus ".html": "curso.2026.XML" gives
  // "InformeExportacioncurso.2026.html", a name with no extension is kept whole, and the ANSI byte
  // 0xF1 passes through as it is.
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
    // folder.file puts both the document and the expected report in the same folder, so equality
    // means the report lies beside the document.
    EXPECT_EQ(report::reportPath(c.direction, folder.file(c.document)), folder.file(c.report))
        << c.document;
  }
}

// Three notices, one of each kind; the second is copied from the first, so it keeps that notice's
// table, record, teacher and class and changes only kind, field, value and text.
Notices someNotices() {
  Notices notices;
  Notice unplaced;
  unplaced.kind = NoticeKind::SinColocar;
  unplaced.table = "SOLUC";
  unplaced.record = 7;
  unplaced.field = "DIA";
  unplaced.value = "0";
  // ANSI text holding &, < and >, so the page must convert it to UTF-8 and escape it while the
  // reader gets the characters back.
  unplaced.teacher =
      "Garc\xED"
      "a & <Hijos> (GAR)";
  unplaced.day = "0";
  unplaced.hour = "3";
  unplaced.about =
      "Clase de Garc\xED"
      "a & <Hijos>";
  unplaced.aboutCode = "GAR";
  unplaced.lesson = "sin colocar, grupo 1A, materia MAT";
  unplaced.text = "Sin colocar";
  notices.add(unplaced);
  Notice control = unplaced;
  control.kind = NoticeKind::CaracterOmitido;
  control.field = "X_DEPCENTRO";
  // The value holds the control character 0x01, which the page shows as the visible symbol U+2401,
  // followed by " → D" for what was written.
  control.value = "D\x01";
  control.originalUtf8 = "D\x01";
  control.written = "D";
  control.text = "Control";
  notices.add(control);
  Notice encoding;
  // This notice sets no record and no field, so its line drops the ", registro ... · campo ..."
  // part.
  encoding.kind = NoticeKind::CodificacionSupuesta;
  encoding.table = "SOLUC";
  encoding.value = "UTF-8";
  encoding.about = "Soluci\xF3n del horario";
  encoding.aboutCode = "SOLUC";
  encoding.text = "UTF-8 supuesto";
  notices.add(encoding);
  return notices;
}

// The "Qué hacer" line of a kind's section as the reader sees it.
std::string todoLine(NoticeKind kind) {
  // The advice is ANSI text and the reader prints UTF-8, hence the conversion.
  return "todo Qu\xC3\xA9 hacer: " + utf8FromAnsi(noticeKindAdvice(kind)) + "\n";
}

// What check_report.py reads in the page; "" when it could not run.
std::string readPage(const TempFolder& folder, const std::string& page) {
  // The script is looked for under TTS_SOURCE_DIR, or the current folder when that is not set;
  // stdout and stderr are returned together, so a failing run's message shows up in the comparison
  // that follows.
  const std::string file = folder.write("informe.html", page);
  const char* source = std::getenv("TTS_SOURCE_DIR");
  const kit::ProgramRun run = kit::runProgram(
      {TTS_PYTHON, std::string(source ? source : ".") + "/tests/report/check_report.py", file});
  EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
  return run.out + run.err;
}

// Sections follow the order of their kinds; each kind's section has its heading, its count of one
// at the heading's end, the advice, and one line per notice as "about (code) / lesson / table,
// registro N · campo F|value|text".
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
  // The report keeps a pointer to the notices, so they must outlive renderHtml.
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
            "h2 Clases sin colocar en el horario1\n" +
                todoLine(NoticeKind::SinColocar) +
                "Clase de Garc\xC3\xAD"
                "a & <Hijos> (GAR) / sin colocar, grupo 1A, materia MAT / SOLUC, registro 7 "
                "\xC2\xB7 campo DIA|0|Sin colocar\n"
                "section caracter_omitido\n"
                "h2 Caracteres que el documento no admite1\n" +
                todoLine(NoticeKind::CaracterOmitido) +
                "Clase de Garc\xC3\xAD"
                "a & <Hijos> (GAR) / sin colocar, grupo 1A, materia MAT / SOLUC, registro 7 "
                "\xC2\xB7 campo X_DEPCENTRO|D\xE2\x90\x81 \xE2\x86\x92 D|Control\n"
                "section codificacion_supuesta\n"
                "h2 Tablas le\xC3\xAD"
                "das con otra codificaci\xC3\xB3n1\n" +
                todoLine(NoticeKind::CodificacionSupuesta) +
                "Soluci\xC3\xB3n del horario (SOLUC) / SOLUC|UTF-8|UTF-8 supuesto\n");
}

// With no notices the count heading reads "Sin avisos" and no kind sections follow.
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
  // The table list gives a description with the table code, and the row count takes "fila" for one
  // and "filas" for any other number.
  EXPECT_NE(page.find("<dt>Materias (ASIGNOMT)</dt><dd>8 filas</dd>"), std::string::npos);
  EXPECT_NE(page.find("<dt>Profesores (PROFT)</dt><dd>1 fila</dd>"), std::string::npos);
}

// The export's notices name the record as the school knows it, keep the
// list, record and field on a line of their own, show a value the tables
// could not take as the document held it beside what was written, and never
// let a code break across lines.
TEST(ReportPage, TheExportNamesWhatEachNoticeIsAboutAndWhatBecameOfItsValue) {
  Notices notices;
  // Each notice's text is the kind's name, which therefore fills the line's last column, such as
  // "lista_ausente".
  auto add = [&](NoticeKind kind, const std::string& list, size_t record, const std::string& field,
                 const std::string& value, const std::string& about, const std::string& code) {
    Notice notice;
    notice.kind = kind;
    notice.list = list;
    notice.record = record;
    notice.field = field;
    notice.value = value;
    notice.about = about;
    notice.aboutCode = code;
    notice.text = noticeKindName(kind);
    notices.add(notice);
    return &notices.all().back();
  };
  // With record 0, no field and no code, the line reduces to "Lista TRAMOS /
  // TRAMOS||lista_ausente", with no parentheses and no record.
  add(NoticeKind::ListaAusente, "TRAMOS", 0, "", "", "Lista TRAMOS", "");
  add(NoticeKind::CodigoDuplicado, "PROFESORES", 3, "ABREV", "MAR",
      "Profesor In\xE9s Mart\xEDn S\xE1"
      "ez",
      "MAR");
  add(NoticeKind::ReferenciaDesconocida, "ASIGNATURAS", 2, "CGRUP", "4ESOZ",
      "Asignatura MAT del grupo 4ESOZ", "0101");
  Notice substituted;
  substituted.kind = NoticeKind::CaracterSustituido;
  substituted.list = "PROFESORES";
  substituted.record = 4;
  substituted.field = "NOMBRE";
  // The value column shows originalUtf8 → written in place of this value.
  substituted.value = "?ukasz";
  substituted.about = "Profesor ?ukasz";
  substituted.aboutCode = "LUK";
  substituted.originalUtf8 = "\xC5\x81ukasz";
  substituted.written = "?ukasz";
  substituted.text =
      "Un car\xE1"
      "cter se escribe como \"?\"";
  notices.add(substituted);
  // The copy keeps record 4, which its line shows; it is added after the substituted notice, yet
  // its section comes first, so sections follow their kind's order, not the order notices were
  // added in.
  Notice cut = substituted;
  cut.kind = NoticeKind::ValorRecortado;
  cut.list = "GRUPOS";
  cut.field = "ABREV";
  cut.about = "Grupo 1 ESO A";
  cut.aboutCode = "ROSALIACASTRO";
  cut.originalUtf8 = "ROSALIACASTRO";
  cut.written = "ROSALIACAS";
  cut.text = "Se escribe \"ROSALIACAS\"";
  notices.add(cut);
  report::RunReport run;
  run.direction = Direction::Export;
  run.document = "escuela.xml";
  run.tables = {{"PROFT", 3}};
  run.notices = &notices;
  TempFolder folder;
  const std::string page = report::renderHtml(run);
  EXPECT_EQ(readPage(folder, page),
            "charset utf-8\n"
            "title Informe de la exportaci\xC3\xB3n - escuela.xml\n"
            "section -\n"
            "h2 Qu\xC3\xA9 se ha transferido\n"
            "section -\n"
            "h2 5 avisos\n"
            "section lista_ausente\n"
            "h2 Listas que el documento no tiene1\n" +
                todoLine(NoticeKind::ListaAusente) +
                "Lista TRAMOS / TRAMOS||lista_ausente\n"
                "section codigo_duplicado\n"
                "h2 C\xC3\xB3"
                "digos que Tempaxin confundir\xC3\xAD"
                "a1\n" +
                todoLine(NoticeKind::CodigoDuplicado) +
                "Profesor In\xC3\xA9s Mart\xC3\xADn S\xC3\xA1"
                "ez (MAR) / PROFESORES, registro 3 \xC2\xB7 campo ABREV|MAR|codigo_duplicado\n"
                "section referencia_desconocida\n"
                "h2 Asignaturas con un grupo, aula o materia que no existe1\n" +
                todoLine(NoticeKind::ReferenciaDesconocida) +
                "Asignatura MAT del grupo 4ESOZ (0101) / ASIGNATURAS, registro 2 \xC2\xB7 campo "
                "CGRUP|4ESOZ|referencia_desconocida\n"
                "section valor_recortado\n"
                "h2 Valores recortados1\n" +
                todoLine(NoticeKind::ValorRecortado) +
                "Grupo 1 ESO A (ROSALIACASTRO) / GRUPOS, registro 4 \xC2\xB7 campo "
                "ABREV|ROSALIACASTRO \xE2\x86\x92 ROSALIACAS|Se escribe \"ROSALIACAS\"\n"
                "section caracter_sustituido\n"
                "h2 Caracteres sustituidos por \"?\"1\n" +
                todoLine(NoticeKind::CaracterSustituido) +
                "Profesor ?ukasz (LUK) / PROFESORES, registro 4 \xC2\xB7 campo "
                "NOMBRE|\xC5\x81ukasz \xE2\x86\x92 ?ukasz|Un car\xC3\xA1"
                "cter se escribe como \"?\"\n");
  // Codes, and quoted words in the texts, stay on one line.
  for (const char* code :
       {"<span class=\"code\">(MAR)</span>", "<span class=\"code\">(ROSALIACASTRO)</span>",
        "<span class=\"code\">&quot;ROSALIACAS&quot;</span>",
        "<span class=\"code\">&quot;?&quot;</span>"}) {
    // Codes and quoted words are wrapped in a code span; the quotes appear escaped as &quot;.
    EXPECT_NE(page.find(code), std::string::npos) << code;
  }
  // The stylesheet inside the page keeps code spans from breaking across lines.
  EXPECT_NE(page.find(".code { white-space: nowrap; }"), std::string::npos);
}

// Every kind says what to do about it: what to change, and in which program.
TEST(NoticeAdvice, EveryKindNamesTheProgramWhereToChangeIt) {
  // Every kind is checked: its advice names one of the two programs, is at most 200 bytes long and
  // ends with a period.
  for (NoticeKind kind : allNoticeKinds()) {
    const std::string advice = noticeKindAdvice(kind);
    EXPECT_TRUE(advice.find("Scolvia") != std::string::npos ||
                advice.find("Tempaxin") != std::string::npos)
        << noticeKindName(kind) << ": " << advice;
    EXPECT_LE(advice.size(), 200u) << noticeKindName(kind) << " is short";
    EXPECT_EQ(advice.back(), '.') << noticeKindName(kind);
  }
}

// The export's changes come after what was written: per table the counts,
// the rows by code and name, and the values lost with the copy that keeps
// them; a table the folder did not have is new.
TEST(ReportPage, TheExportShowsWhatItChangedInTheTables) {
  Changes changes;
  // The copy number appears in the lost-values line as "la copia 3".
  changes.copy = 3;
  TableChanges aulat;
  aulat.table = "AULAT";
  // A table that existed gets before and after counts with added, removed and changed totals;
  // PROFT leaves existed unset, so it reads as "Tabla nueva".
  aulat.existed = true;
  aulat.before = 2;
  aulat.after = 2;
  aulat.kept = 1;
  aulat.added = {{"A3", "Aula <3>"}};
  aulat.removed = {{"A2", "Aula 2"}};
  // A changed row lists its code, its name and then the fields that changed, separated by commas.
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
  // The changes section must come after the "Qué se ha transferido" section.
  const size_t section = page.find("<section id=\"cambios\">");
  ASSERT_NE(section, std::string::npos);
  EXPECT_LT(page.find("Qu\xC3\xA9 se ha transferido"), section);
  // The slice stops at "</section>", so the closing tag is not part of the expected text; the row
  // name "Aula <3>" is escaped.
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
  // The reader sees the section by its id, with its heading.
  EXPECT_NE(readPage(folder, page).find("section cambios\nh2 Cambios en las tablas de Tempaxin\n"),
            std::string::npos);
}

// run.when is left empty, so rendering the same run again gives the exact bytes the file should
// hold.
TEST(ReportFile, WritesThePageBesideTheDocumentReplacingTheLast) {
  TempFolder folder;
  report::RunReport run;
  run.direction = Direction::Export;
  run.document = folder.file("escuela.xml");
  folder.write("InformeExportacionescuela.html", "viejo");
  // The report replaces "viejo"; the document itself is never written, so the report has to be the
  // folder's only entry.
  report::writeReport(run);
  EXPECT_EQ(folder.read("InformeExportacionescuela.html"), report::renderHtml(run));
  EXPECT_EQ(files::list(folder.path()).size(), 1u) << "no temporary file is left";
}

}  // namespace
}  // namespace tts::testing
