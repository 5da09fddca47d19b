// The report's page. Built in the system's ANSI text, turned into UTF-8 once
// at the end; control characters in values are shown as their Unicode
// pictures so that the page stays valid and the user sees where they were.
#include <string>

#include "report/report.h"
#include "report/report_changes.h"
#include "system/files.h"
#include "system/text.h"
#include "xml/writing.h"

namespace tts::report {

namespace {

// C0 controls other than line feed become U+2400 + c (control pictures).
std::string withControlPictures(const std::string& utf8) {
  std::string out;
  for (char c : utf8) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 && byte != '\n') {
      out += "\xE2\x90";
      out += static_cast<char>(0x80 + byte);
    } else {
      out += c;
    }
  }
  return out;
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

// What a kind means for the school, and what to do about it.
const char* hintOf(NoticeKind kind) {
  switch (kind) {
    case NoticeKind::SinColocar:
      return "El generador de horarios no encontró hueco para estas clases (día 0). No pasan a "
             "Scolvia hasta que se coloquen en Tempaxin y se vuelva a importar.";
    case NoticeKind::ProfesorDesconocido:
      return "La solución tiene clases de un profesor que no está en la tabla de profesores: "
             "no pasan a Scolvia. Suele deberse a un código cambiado en Tempaxin o a una tabla "
             "guardada con otra codificación de caracteres.";
    case NoticeKind::ProfesorSinClases:
      return "Estos profesores pasan a Scolvia sin ninguna clase.";
    case NoticeKind::ProfesorRepetido:
      return "Dos profesores de la tabla de profesores (PROFT) tienen la misma abreviatura y la "
             "solución no dice de cuál es cada clase: las clases pasan al primero y este pasa a "
             "Scolvia sin ninguna. Dé a cada profesor una abreviatura propia en Scolvia y vuelva "
             "a exportar.";
    case NoticeKind::TramoNoEncontrado:
      return "El día y la hora de la clase no están en la tabla de tramos (DIASHORAST): la clase "
             "pasa a Scolvia sin día ni tramo.";
    case NoticeKind::AulaNoEncontrada:
      return "El aula de la clase no está en la tabla de aulas (AULAT): la clase pasa a Scolvia "
             "sin aula.";
    case NoticeKind::GrupoNoEncontrado:
      return "El grupo de la clase no está en la tabla de grupos (GRUPOST): la clase pasa a "
             "Scolvia sin grupo.";
    case NoticeKind::MateriaSinCodigo:
      return "No se ha encontrado la materia de Scolvia de la clase: la clase pasa sin materia.";
    case NoticeKind::CaracterOmitido:
      return "El documento para Scolvia no puede guardar caracteres de control (aquí se "
             "muestran con su símbolo): el valor pasa sin ellos.";
    case NoticeKind::CodificacionSupuesta:
      return "La tabla no declara la codificación de sus caracteres, o la declara un archivo "
             ".cpg a su lado. Compruebe que los nombres con tildes y eñes se ven bien en Scolvia.";
    case NoticeKind::ListaAusente:
      return "El documento no tiene esta lista: su tabla de Tempaxin queda vacía. Compruebe que "
             "ha elegido el documento de intercambio completo.";
    case NoticeKind::RegistroOmitido:
      return "Estos registros del documento tienen menos de dos valores: no pasan a Tempaxin.";
    case NoticeKind::CodigoRepetido:
      return "Tempaxin no distingue mayúsculas de minúsculas en los códigos de materia: de las "
             "materias con el mismo código solo pasa la primera.";
    case NoticeKind::CodigoDuplicado:
      return "Tempaxin identifica a profesores, aulas y grupos por su código, tal como cabe en la "
             "tabla (10 caracteres, sin distinguir mayúsculas de minúsculas): los dos registros "
             "se confunden, y un profesor recibiría las clases del otro. Dé a cada uno un código "
             "propio en Scolvia.";
    case NoticeKind::CodigoVacio:
      return "La fila se escribe sin código: Tempaxin no puede asignarle clases ni distinguirla "
             "de otras sin código.";
    case NoticeKind::ReferenciaDesconocida:
      return "La asignatura nombra un grupo, un aula o una materia que no está en su tabla: "
             "Tempaxin planificaría una clase de algo que no existe. Corrija la asignatura o "
             "añada lo que falta en Scolvia.";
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
.hint { margin: 0 0 10px; color: #3d4a59; }
dl { display: grid; grid-template-columns: max-content 1fr; gap: 4px 16px; margin: 0; }
dt { color: #3d4a59; } dd { margin: 0; font-weight: 600; overflow-wrap: anywhere; }
ul.kinds { margin: 8px 0 0; padding-left: 1.2em; }
table { width: 100%; border-collapse: collapse; font-size: .95em; }
th, td { text-align: left; vertical-align: top; padding: 6px 8px; border-top: 1px solid #e3e8ee; }
th { background: #eef2f6; font-weight: 600; }
td.value { font-family: Consolas, "Liberation Mono", monospace; word-break: break-all; }
footer { color: #5b6775; font-size: .85em; padding: 0 0 24px; }
@media (max-width: 700px) {
  main { padding: 10px; }
  table, thead, tbody, tr, th, td { display: block; }
  thead { display: none; }
  tr { border-top: 2px solid #d5dbe3; padding: 6px 0; }
  td { border: 0; padding: 2px 0; }
  td::before { content: attr(data-label) ": "; color: #3d4a59; font-weight: 600;
    font-family: "Segoe UI", Roboto, "Liberation Sans", Arial, sans-serif; }
  dl { grid-template-columns: 1fr; } dd { margin-bottom: 6px; }
}
@media print {
  body { background: #fff; font-size: 10pt; }
  header { background: none; color: #000; border-bottom: 2px solid #000; padding: 0 0 6px; }
  main { max-width: none; padding: 8px 0; }
  section { border: 0; border-radius: 0; padding: 0; margin: 0 0 12pt; }
  .count { background: none; color: #000; border: 1px solid #000; }
  tr { break-inside: avoid; }
  a { color: inherit; text-decoration: none; }
}
)";

std::string where(const Notice& notice) {
  const std::string& name = notice.table.empty() ? notice.list : notice.table;
  if (notice.record == 0)
    return name;
  return name + ", registro " + std::to_string(notice.record);
}

std::string cell(const char* label, const std::string& text, const char* cls = nullptr) {
  std::string out = "<td data-label=\"" + std::string(label) + "\"";
  if (cls)
    out += " class=\"" + std::string(cls) + "\"";
  return out + ">" + xml::escaped(text) + "</td>";
}

std::string kindSection(NoticeKind kind, const Notices& notices) {
  bool classes = false;
  for (const Notice& n : notices.all()) {
    if (n.kind == kind && (!n.teacher.empty() || !n.day.empty()))
      classes = true;
  }
  std::string out = "<section id=\"" + std::string(noticeKindName(kind)) + "\">\n<h2>" +
                    xml::escaped(noticeKindTitle(kind)) + "<span class=\"count\">" +
                    std::to_string(notices.count(kind)) + "</span></h2>\n<p class=\"hint\">" +
                    xml::escaped(hintOf(kind)) + "</p>\n<table>\n<thead><tr><th>Dónde</th>";
  if (classes)
    out += "<th>Profesor</th><th>Día</th><th>Hora</th>";
  out += "<th>Campo</th><th>Valor</th><th>Qué ha pasado</th></tr></thead>\n<tbody>\n";
  for (const Notice& n : notices.all()) {
    if (n.kind != kind)
      continue;
    out += "<tr>" + cell("Dónde", where(n));
    if (classes)
      out += cell("Profesor", n.teacher) + cell("Día", n.day) + cell("Hora", n.hour);
    out += cell("Campo", n.field) + cell("Valor", n.value, "value") +
           cell("Qué ha pasado", n.text) + "</tr>\n";
  }
  return out + "</tbody>\n</table>\n</section>\n";
}

std::string item(const std::string& term, const std::string& value) {
  return "<dt>" + xml::escaped(term) + "</dt><dd>" + xml::escaped(value) + "</dd>\n";
}

std::string writtenSection(const RunReport& r) {
  std::string out = "<section>\n<h2>Qué se ha transferido</h2>\n<dl>\n";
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

std::string renderHtml(const RunReport& r) {
  static const Notices kNone;
  const Notices& notices = r.notices ? *r.notices : kNone;
  const bool isExport = r.direction == Direction::Export;
  const std::string title = isExport ? "Informe de la exportación" : "Informe de la importación";
  const std::string document = files::pathForMessage(files::namePart(r.document));
  std::string page =
      "<!DOCTYPE html>\n<html lang=\"es\">\n<head>\n<meta charset=\"utf-8\">\n"
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
      "<title>" +
      xml::escaped(title + " - " + document) + "</title>\n<style>" + kStyle +
      "</style>\n</head>\n<body>\n<header><div>\n<h1>" + xml::escaped(title) +
      "</h1>\n<p class=\"sub\">" +
      (isExport ? "De Scolvia hacia Tempaxin" : "De Tempaxin hacia Scolvia") + " &middot; " +
      xml::escaped(document) + " &middot; " + xml::escaped(r.when) +
      "</p>\n</div></header>\n<main>\n";
  page += writtenSection(r);
  if (r.changes)
    page += changesSection(*r.changes);
  page += verdictSection(notices);
  for (NoticeKind kind : allNoticeKinds()) {
    if (notices.count(kind))
      page += kindSection(kind, notices);
  }
  page += "<footer>TransTempaxScolvia &middot; documento " +
          xml::escaped(files::pathForMessage(r.document)) +
          "</footer>\n</main>\n</body>\n</html>\n";
  return withControlPictures(utf8FromAnsi(page));
}

}  // namespace tts::report
