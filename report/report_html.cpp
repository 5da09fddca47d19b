// The report's page, UTF-8. Each notice names first who or what it is about,
// its class where it has one, and under them, smaller, the table or list,
// record and field; its value as the document or the table held it beside
// what the run wrote. Codes never break across lines. Control characters in
// values are shown as their Unicode pictures so that the page stays valid and
// the user sees where they were.
#include <string>
#include <string_view>

#include "report/report.h"
#include "report/report_changes.h"
#include "system/files.h"
#include "system/text.h"
#include "xml/writing.h"

namespace tts::report {

namespace {

// C0 controls other than line feed become U+2400 + c (control pictures).
// The text between them is appended a run at a time.
void appendWithControlPictures(std::string& out, std::string_view utf8) {
  size_t plain = 0;
  for (size_t i = 0; i < utf8.size(); ++i) {
    const auto byte = static_cast<unsigned char>(utf8[i]);
    if (byte >= 0x20 || byte == '\n')
      continue;
    out.append(utf8.data() + plain, i - plain);
    out += "\xE2\x90";
    out += static_cast<char>(0x80 + byte);
    plain = i + 1;
  }
  out.append(utf8.data() + plain, utf8.size() - plain);
}

const char* tableMeaning(const std::string& table) {
  if (table == "ASIGNOMT")
    return "Materias";
  if (table == "PROFT")
    return "Profesores";
  if (table == "AULAT")
    return "Aulas";
  if (table == "GRUPOST")
    return "Grupos";
  if (table == "ASIGT")
    return "Asignaturas";
  if (table == "DIASHORAST")
    return "Tramos horarios";
  return "";
}

// What a kind means for the school; noticeKindAdvice() says what to do.
const char* meaningOf(NoticeKind kind) {
  switch (kind) {
    case NoticeKind::SinColocar:
      return "El generador de horarios no encontró hueco para estas clases (día 0): no pasan a "
             "Scolvia.";
    case NoticeKind::ProfesorDesconocido:
      return "La solución tiene clases de un profesor que no está en la tabla de profesores: "
             "no pasan a Scolvia. Suele deberse a una abreviatura cambiada en Tempaxin o a una "
             "tabla guardada con otra codificación de caracteres.";
    case NoticeKind::ProfesorSinClases:
      return "Estos profesores pasan a Scolvia sin ninguna clase.";
    case NoticeKind::ProfesorRepetido:
      return "Dos profesores tienen la misma abreviatura y la solución no dice de cuál es cada "
             "clase: las clases pasan al primero, y este pasa a Scolvia sin ninguna.";
    case NoticeKind::TramoNoEncontrado:
      return "El día y la hora de la clase no están entre los tramos horarios: la clase pasa a "
             "Scolvia sin día ni tramo.";
    case NoticeKind::AulaNoEncontrada:
      return "El aula de la clase no está en la tabla de aulas: la clase pasa a Scolvia sin aula.";
    case NoticeKind::GrupoNoEncontrado:
      return "El grupo de la clase no está en la tabla de grupos: la clase pasa a Scolvia sin "
             "grupo.";
    case NoticeKind::MateriaSinCodigo:
      return "No se ha encontrado la materia de Scolvia de la clase: la clase pasa sin materia.";
    case NoticeKind::CaracterOmitido:
      return "El documento para Scolvia no puede guardar caracteres de control (aquí se "
             "muestran con su símbolo): el valor pasa sin ellos.";
    case NoticeKind::CodificacionSupuesta:
      return "La tabla no declara la codificación de sus caracteres, o la declara un archivo "
             ".cpg a su lado: los nombres con tildes y eñes podrían leerse mal.";
    case NoticeKind::ListaAusente:
      return "El documento no tiene esta lista: su tabla de Tempaxin queda vacía.";
    case NoticeKind::RegistroOmitido:
      return "Estos registros del documento tienen menos de dos valores: no pasan a Tempaxin.";
    case NoticeKind::CodigoRepetido:
      return "Tempaxin no distingue mayúsculas de minúsculas en los códigos de materia: de las "
             "materias con el mismo código solo pasa la primera.";
    case NoticeKind::CodigoDuplicado:
      return "Tempaxin identifica a profesores, aulas y grupos por su código, tal como cabe en la "
             "tabla (10 caracteres, sin distinguir mayúsculas de minúsculas): los dos registros "
             "se confunden, y un profesor recibiría las clases del otro.";
    case NoticeKind::CodigoVacio:
      return "La fila se escribe sin código: Tempaxin no puede asignarle clases ni distinguirla "
             "de otras sin código.";
    case NoticeKind::ReferenciaDesconocida:
      return "La asignatura nombra un grupo, un aula o una materia que no está en su tabla: "
             "Tempaxin planificaría una clase de algo que no existe.";
    case NoticeKind::ValorRecortado:
      return "El valor no cabe en su campo de la tabla: Tempaxin lo recibe recortado.";
    case NoticeKind::CaracterSustituido:
      return "Las tablas de Tempaxin no pueden guardar estos caracteres: reciben \"?\" en su "
             "lugar.";
  }
  return "";
}

const char* kStyle = R"(
:root { color-scheme: light; }
* { box-sizing: border-box; }
body { margin: 0; font: 16px/1.45 "Segoe UI", Roboto, "Liberation Sans", Arial, sans-serif;
  color: #1d2733; background: #f3f5f8; }
main { max-width: 1100px; margin: 0 auto; padding: 16px; }
header { background: #1f4e79; color: #fff; padding: 18px 16px; }
header div { max-width: 1100px; margin: 0 auto; }
h1 { margin: 0 0 4px; font-size: 1.5em; }
.sub { margin: 0; opacity: .9; }
section { background: #fff; border: 1px solid #d5dbe3; border-radius: 8px; padding: 14px 16px;
  margin: 0 0 16px; }
h2 { font-size: 1.15em; margin: 0 0 8px; }
h3 { font-size: 1em; margin: 12px 0 4px; }
.lost { color: #b3261e; }
.count { display: inline-block; min-width: 1.8em; padding: 0 .45em; margin-left: .35em;
  border-radius: 1em; background: #b3261e; color: #fff; font-size: .85em; text-align: center; }
.verdict.ok { border-left: 6px solid #2e7d32; }
.verdict.warn { border-left: 6px solid #b3261e; }
.hint { margin: 0 0 6px; color: #3d4a59; }
.todo { margin: 0 0 10px; padding: 6px 10px; background: #fff7e0; border-left: 4px solid #e0a800;
  border-radius: 4px; }
.code { white-space: nowrap; }
.about { font-weight: 600; }
.lesson { color: #1d2733; }
.where { color: #5b6775; font-size: .85em; }
dl { display: grid; grid-template-columns: max-content 1fr; gap: 4px 16px; margin: 0; }
dt { color: #3d4a59; } dd { margin: 0; font-weight: 600; overflow-wrap: anywhere; }
ul.kinds { margin: 8px 0 0; padding-left: 1.2em; }
table { width: 100%; border-collapse: collapse; font-size: .95em; }
th, td { text-align: left; vertical-align: top; padding: 6px 8px; border-top: 1px solid #e3e8ee; }
th { background: #eef2f6; font-weight: 600; }
td.value .held { font-family: Consolas, "Liberation Mono", monospace; background: #eef2f6;
  padding: 0 .25em; border-radius: 3px; }
td.value .became { color: #5b6775; }
footer { color: #5b6775; font-size: .85em; padding: 0 0 24px; }
@media (max-width: 700px) {
  main { padding: 10px; }
  table, thead, tbody, tr, th, td { display: block; }
  thead { display: none; }
  tr { border-top: 2px solid #d5dbe3; padding: 6px 0; }
  td { border: 0; padding: 2px 0; }
  td.about-cell::before { content: none; }
  td.none { display: none; }
  td::before { content: attr(data-label) ": "; color: #3d4a59; font-weight: 600;
    font-family: "Segoe UI", Roboto, "Liberation Sans", Arial, sans-serif; }
  dl { grid-template-columns: 1fr; } dd { margin-bottom: 6px; }
}
@media print {
  body { background: #fff; font-size: 10pt; }
  header { background: none; color: #000; border-bottom: 2px solid #000; padding: 0 0 6px; }
  main { max-width: none; padding: 8px 0; }
  section { border: 0; border-radius: 0; padding: 0; margin: 0 0 12pt; }
  .verdict { padding-left: 10pt; }
  .count { background: none; color: #000; border: 1px solid #000; }
  .todo { background: none; border-left: 3px solid #000; }
  td.value .held { background: none; }
  h2, .hint, .todo { break-after: avoid; }
  .hint, .todo { break-inside: avoid; }
  tr { break-inside: avoid; }
  a { color: inherit; text-decoration: none; }
  footer { display: none; }
}
)";

// The notices' cells are appended to the section's text as they are made:
// a section holds thousands of them, each of a dozen small pieces.

// Appends ANSI text as the page's UTF-8, escaped. ASCII is the same in both.
void appendHtml(std::string& out, std::string_view ansi) {
  if (isAscii(ansi))
    xml::appendEscaped(out, ansi);
  else
    out += utf8FromAnsi(xml::escaped(ansi));
}

// ANSI text as the page's UTF-8, escaped.
std::string html(std::string_view ansi) {
  std::string out;
  appendHtml(out, ansi);
  return out;
}

// A code that must not break across lines, from UTF-8 text.
void appendCodeUtf8(std::string& out, std::string_view utf8) {
  out += "<span class=\"code\">";
  xml::appendEscaped(out, utf8);
  out += "</span>";
}

// The same from ANSI text.
void appendCode(std::string& out, std::string_view ansi) {
  out += "<span class=\"code\">";
  appendHtml(out, ansi);
  out += "</span>";
}

// The text, escaped, with every quoted word ("4ESOZ") kept on one line.
void appendWithCodes(std::string& out, std::string_view ansi) {
  size_t done = 0;
  for (size_t open = ansi.find('"'); open != std::string::npos; open = ansi.find('"', done)) {
    const size_t close = ansi.find('"', open + 1);
    if (close == std::string::npos)
      break;
    const std::string_view quoted = ansi.substr(open, close - open + 1);
    appendHtml(out, ansi.substr(done, open - done));
    if (quoted.find(' ') == std::string::npos)
      appendCode(out, quoted);
    else
      appendHtml(out, quoted);
    done = close + 1;
  }
  appendHtml(out, ansi.substr(done));
}

// Where to find it in the tables or the document: "SOLUC, registro 7 ·
// campo DIA", UTF-8, each part kept on one line.
void appendWhere(std::string& out, const Notice& notice) {
  appendCode(out, notice.table.empty() ? notice.list : notice.table);
  if (notice.record != 0) {
    out += ", ";
    appendCodeUtf8(out, "registro " + std::to_string(notice.record));
  }
  if (!notice.field.empty()) {
    out += " \xC2\xB7 ";
    appendCode(out, "campo " + notice.field);
  }
}

// Who or what the notice is about, then the class, then where: UTF-8.
void appendAboutCell(std::string& out, const Notice& n) {
  out += "<td data-label=\"Sobre\" class=\"about-cell\">";
  if (!n.about.empty() || !n.aboutCode.empty()) {
    out += "<div class=\"about\">";
    appendHtml(out, n.about);
    if (!n.aboutCode.empty()) {
      if (!n.about.empty())
        out += ' ';
      appendCode(out, "(" + n.aboutCode + ")");
    }
    out += "</div>";
  }
  if (!n.lesson.empty()) {
    out += "<div class=\"lesson\">";
    appendWithCodes(out, n.lesson);
    out += "</div>";
  }
  out += "<div class=\"where\">";
  appendWhere(out, n);
  out += "</div></td>";
}

// A value, UTF-8, breaking between its words only: a browser would also
// break after a "?" or a "-" inside one.
void appendHeld(std::string& out, std::string_view utf8) {
  out += "<span class=\"held\">";
  size_t start = 0;
  for (size_t space = utf8.find(' '); space != std::string::npos; space = utf8.find(' ', start)) {
    appendCodeUtf8(out, utf8.substr(start, space - start));
    out += ' ';
    start = space + 1;
  }
  appendCodeUtf8(out, utf8.substr(start));
  out += "</span>";
}

// The value as the document or the table held it and what became of it.
void appendValueCell(std::string& out, const Notice& n) {
  const bool none = n.originalUtf8.empty() && n.written.empty() && n.value.empty();
  out += none ? "<td data-label=\"Valor\" class=\"value none\">"
              : "<td data-label=\"Valor\" class=\"value\">";
  if (!n.originalUtf8.empty() || !n.written.empty()) {
    appendHeld(out, n.originalUtf8);
    out += " <span class=\"became\">\xE2\x86\x92</span> ";
    appendHeld(out, utf8FromAnsi(n.written));
  } else if (!n.value.empty()) {
    appendHeld(out, utf8FromAnsi(n.value));
  }
  out += "</td>";
}

// About how much of the page goes to the file at a time.
constexpr size_t kPieceBytes = size_t{256} << 10;

// A kind's section, handed to `put` a few hundred rows at a time.
void kindSection(NoticeKind kind, const Notices& notices, const PagePiece& put) {
  std::string out = "<section id=\"" + std::string(noticeKindName(kind)) + "\">\n<h2>" +
                    html(noticeKindTitle(kind)) + "<span class=\"count\">" +
                    std::to_string(notices.count(kind)) + "</span></h2>\n<p class=\"hint\">" +
                    html(meaningOf(kind)) + "</p>\n<p class=\"todo\"><b>" + html("Qué hacer:") +
                    "</b> " + html(noticeKindAdvice(kind)) + "</p>\n<table>\n<thead><tr><th>" +
                    "Sobre</th><th>Valor</th><th>" + html("Qué ha pasado") +
                    "</th></tr></thead>\n<tbody>\n";
  const std::string whatHappened = "<td data-label=\"" + html("Qué ha pasado") + "\">";
  for (const Notice& n : notices.all()) {
    if (n.kind != kind)
      continue;
    out += "<tr>";
    appendAboutCell(out, n);
    appendValueCell(out, n);
    out += whatHappened;
    appendWithCodes(out, n.text);
    out += "</td></tr>\n";
    if (out.size() >= kPieceBytes) {
      put(out);
      out.clear();
    }
  }
  put(out + "</tbody>\n</table>\n</section>\n");
}

std::string item(const std::string& term, const std::string& value) {
  return "<dt>" + xml::escaped(term) + "</dt><dd>" + xml::escaped(value) + "</dd>\n";
}

std::string writtenSection(const RunReport& r) {
  std::string out = "<section>\n<h2>Qué se ha transferido</h2>\n<dl>\n";
  // Here as well as at the page's foot, which printing leaves out.
  out += item("Documento de intercambio", files::pathForMessage(r.document));
  if (r.direction == Direction::Export) {
    out += item("Carpeta de Tempaxin", files::pathForMessage(r.qtemp));
    for (const auto& [table, rows] : r.tables) {
      out += item(std::string(tableMeaning(table)) + " (" + table + ")",
                  std::to_string(rows) + (rows == 1 ? " fila" : " filas"));
    }
  } else {
    // Beside the chosen document, whose whole path the page's foot gives.
    out += item("Documento para Scolvia", files::pathForMessage(files::namePart(r.resultFile)));
    out += item("Profesores", std::to_string(r.teachers));
    out += item("Clases", std::to_string(r.activities));
    out += item("Clases sin aula (guardias, reuniones...)", std::to_string(r.withoutRoom));
    out += item("Clases sin grupo", std::to_string(r.withoutGroup));
  }
  return out + "</dl>\n</section>\n";
}

std::string verdictSection(const Notices& notices) {
  if (notices.empty()) {
    return "<section class=\"verdict ok\">\n<h2>Sin avisos</h2>\n<p>Todo se ha transferido tal "
           "como estaba.</p>\n</section>\n";
  }
  std::string out = "<section class=\"verdict warn\">\n<h2>" + std::to_string(notices.size()) +
                    (notices.size() == 1 ? " aviso" : " avisos") +
                    "</h2>\n<p>Lo que no se ha transferido tal como estaba, y por qué:</p>\n"
                    "<ul class=\"kinds\">\n";
  for (NoticeKind kind : allNoticeKinds()) {
    if (size_t count = notices.count(kind)) {
      out += "<li><a href=\"#" + std::string(noticeKindName(kind)) + "\">" +
             xml::escaped(noticeKindTitle(kind)) + "</a>: " + std::to_string(count) + "</li>\n";
    }
  }
  return out + "</ul>\n</section>\n";
}

}  // namespace

void renderHtml(const RunReport& r, const PagePiece& put) {
  static const Notices kNone;
  const Notices& notices = r.notices ? *r.notices : kNone;
  const bool isExport = r.direction == Direction::Export;
  const std::string title = isExport ? "Informe de la exportación" : "Informe de la importación";
  const std::string document = files::pathForMessage(files::namePart(r.document));
  // Built in UTF-8: a notice keeps values the ANSI text cannot hold.
  std::string piece;
  const PagePiece pictured = [&piece, &put](const std::string& utf8) {
    piece.clear();
    appendWithControlPictures(piece, utf8);
    put(piece);
  };
  pictured(
      utf8FromAnsi("<!DOCTYPE html>\n<html lang=\"es\">\n<head>\n<meta charset=\"utf-8\">\n"
                   "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
                   "<title>" +
                   xml::escaped(title + " - " + document) + "</title>\n<style>" + kStyle +
                   "</style>\n</head>\n<body>\n<header><div>\n<h1>" + xml::escaped(title) +
                   "</h1>\n<p class=\"sub\">" +
                   (isExport ? "De Scolvia hacia Tempaxin" : "De Tempaxin hacia Scolvia") +
                   " &middot; " + xml::escaped(document) + " &middot; " + xml::escaped(r.when) +
                   "</p>\n</div></header>\n<main>\n" + writtenSection(r)));
  if (r.changes)
    pictured(utf8FromAnsi(changesSection(*r.changes)));
  pictured(utf8FromAnsi(verdictSection(notices)));
  for (NoticeKind kind : allNoticeKinds()) {
    if (notices.count(kind))
      kindSection(kind, notices, pictured);
  }
  pictured(utf8FromAnsi("<footer>TransTempaxScolvia &middot; documento " +
                        xml::escaped(files::pathForMessage(r.document)) +
                        "</footer>\n</main>\n</body>\n</html>\n"));
}

std::string renderHtml(const RunReport& r) {
  std::string page;
  renderHtml(r, [&page](const std::string& piece) { page += piece; });
  return page;
}

}  // namespace tts::report
