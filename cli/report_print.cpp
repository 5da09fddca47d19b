/*
 * Builds what exportar and importar print at the end: summaryText writes lines for people and
 * jsonText writes one JSON object, both from the same RunReport. The direction picks the body: for
 * an export, the folder, the rows per table and the changes; for an import, the result file and
 * its counts. Both then add the notices and either the report's path or the reason it could not be
 * written. jsonNotice turns each Notice into an object whose optional keys appear only when their
 * fields are set, and wordsOf gives each kind's singular and plural words for the counted summary.
 */
#include "cli/report_print.h"

#include "cli/json_out.h"
#include "system/files.h"
#include "system/text.h"

namespace tts::cli {

namespace {

// A kind's notices in words: one, and more than one.
struct CountWords {
  // The singular, used when the count is exactly 1.
  const char* one;
  const char* many;
};

CountWords wordsOf(NoticeKind kind) {
  switch (kind) {
    case NoticeKind::SinColocar:
      return {"clase sin colocar", "clases sin colocar"};
    case NoticeKind::ProfesorDesconocido:
      return {"clase de un profesor que PROFT no tiene", "clases de profesores que PROFT no tiene"};
    case NoticeKind::ProfesorSinClases:
      return {"profesor sin clases", "profesores sin clases"};
    case NoticeKind::ProfesorRepetido:
      return {"profesor con la abreviatura de otro", "profesores con la abreviatura de otro"};
    case NoticeKind::TramoNoEncontrado:
      return {"tramo horario no encontrado", "tramos horarios no encontrados"};
    case NoticeKind::AulaNoEncontrada:
      return {"aula no encontrada", "aulas no encontradas"};
    case NoticeKind::GrupoNoEncontrado:
      return {"grupo no encontrado", "grupos no encontrados"};
    case NoticeKind::MateriaSinCodigo:
      return {"clase con la materia sin código", "clases con la materia sin código"};
    case NoticeKind::CaracterOmitido:
      return {"valor con caracteres omitidos", "valores con caracteres omitidos"};
    case NoticeKind::CodificacionSupuesta:
      return {"tabla leída en otra codificación", "tablas leídas en otra codificación"};
    case NoticeKind::ListaAusente:
      return {"lista que el documento no tiene", "listas que el documento no tiene"};
    case NoticeKind::RegistroOmitido:
      return {"registro omitido", "registros omitidos"};
    case NoticeKind::CodigoRepetido:
      return {"código de materia repetido", "códigos de materia repetidos"};
    case NoticeKind::CodigoDuplicado:
      return {"código que Tempaxin confundiría", "códigos que Tempaxin confundiría"};
    case NoticeKind::CodigoVacio:
      return {"fila sin código", "filas sin código"};
    case NoticeKind::ReferenciaDesconocida:
      return {"asignatura con un grupo, aula o materia que no existe",
              "asignaturas con un grupo, aula o materia que no existe"};
    case NoticeKind::ValorRecortado:
      return {"valor recortado", "valores recortados"};
    case NoticeKind::CaracterSustituido:
      return {"valor con caracteres sustituidos por \"?\"",
              "valores con caracteres sustituidos por \"?\""};
  }
  // Reached only by a kind that none of the cases above names, so the count still reads in words.
  return {"aviso", "avisos"};
}

json::Value jsonNotice(const Notice& n) {
  json::Value out = json::Value::object();
  out["tipo"] = noticeKindName(n.kind);
  // Exactly one of "lista" and "tabla" is set: the list name when the notice has no table.
  if (n.table.empty())
    out["lista"] = json::text(n.list);
  else
    out["tabla"] = json::text(n.table);
  // A record number of 0 is written as JSON null instead of 0.
  out["registro"] = n.record == 0 ? json::Value(nullptr) : json::Value(n.record);
  out["campo"] = json::text(n.field);
  out["valor"] = json::text(n.value);
  out["texto"] = json::text(n.text);
  if (!n.teacher.empty())
    out["profesor"] = json::text(n.teacher);
  // The hour is written only together with the day, and both depend on the day alone being set.
  if (!n.day.empty()) {
    out["dia"] = json::text(n.day);
    out["hora"] = json::text(n.hour);
  }
  if (!n.about.empty())
    out["sobre"] = json::text(n.about);
  if (!n.aboutCode.empty())
    out["sobre_codigo"] = json::text(n.aboutCode);
  if (!n.lesson.empty())
    out["clase"] = json::text(n.lesson);
  // Both keys appear together when either value is set, so a reader always finds the pair.
  if (!n.originalUtf8.empty() || !n.written.empty()) {
    // Already UTF-8: it keeps what the ANSI text cannot.
    out["original"] = json::Value(n.originalUtf8);
    out["escrito"] = json::text(n.written);
  }
  // Every notice carries the advice for its kind, whatever fields it has.
  out["que_hacer"] = json::text(noticeKindAdvice(n.kind));
  return out;
}

}  // namespace

json::Value jsonTables(const report::RunReport& run) {
  json::Value tables = json::Value::object();
  // Table names go from ANSI to UTF-8 for the keys, and the keys keep the order that run.tables
  // yields.
  for (const auto& [table, rows] : run.tables)
    tables[utf8FromAnsi(table)] = rows;
  return tables;
}

json::Value jsonNotices(const report::RunReport& run) {
  json::Value notices = json::Value::array();
  // Without a notices object the array stays empty rather than missing.
  if (run.notices) {
    for (const Notice& notice : run.notices->all())
      notices.push_back(jsonNotice(notice));
  }
  return notices;
}

std::string noticeCountText(NoticeKind kind, size_t count) {
  const CountWords words = wordsOf(kind);
  // Any count other than 1 takes the plural: 0 gives "0 clases sin colocar".
  return std::to_string(count) + " " + (count == 1 ? words.one : words.many);
}

std::string summaryText(const report::RunReport& run,
                        const std::optional<std::string>& reportFailure) {
  std::string text;
  if (run.direction == report::Direction::Export) {
    text += "Exportación terminada en '" + files::pathForMessage(run.qtemp) + "':\n";
    for (const auto& [table, rows] : run.tables)
      text += "  " + table + ": " + std::to_string(rows) + (rows == 1 ? " fila\n" : " filas\n");
    if (run.changes)
      text += changesText(*run.changes);
  } else {
    text += files::pathForMessage(run.resultFile) + "\n";
    text += "Profesores: " + std::to_string(run.teachers) + "\n";
    text += "Actividades: " + std::to_string(run.activities) + "\n";
  }
  // A missing notices object counts as zero notices, so "Avisos: ninguno" is printed.
  const size_t total = run.notices ? run.notices->size() : 0;
  if (total == 0) {
    text += "Avisos: ninguno\n";
  } else {
    text += "Avisos: " + std::to_string(total) + ", detallados en el informe:\n";
    // Kinds are listed in allNoticeKinds' order, and a kind with no notices gets no line.
    for (NoticeKind kind : allNoticeKinds()) {
      if (const size_t count = run.notices->count(kind); count > 0)
        text += "  " + noticeCountText(kind, count) + "\n";
    }
  }
  // A failed report replaces its path with the reason; otherwise the path comes from the run's
  // direction and document.
  if (reportFailure)
    return text + "Informe: no se ha podido escribir (" + *reportFailure + ")\n";
  return text +
         "Informe: " + files::pathForMessage(report::reportPath(run.direction, run.document)) +
         "\n";
}

std::string jsonText(const report::RunReport& run,
                     const std::optional<std::string>& reportFailure) {
  const bool isExport = run.direction == report::Direction::Export;
  json::Value out = json::Value::object();
  out["orden"] = isExport ? "exportar" : "importar";
  out["documento"] = json::path(run.document);
  if (reportFailure) {
    // The key stays present as null, and "informe_error" appears only in this case.
    out["informe"] = nullptr;
    out["informe_error"] = json::text(*reportFailure);
  } else {
    out["informe"] = json::path(report::reportPath(run.direction, run.document));
  }
  // Export and import add different keys; "avisos" follows in both.
  if (isExport) {
    out["carpeta"] = json::path(run.qtemp);
    out["tablas"] = jsonTables(run);
    if (run.changes)
      out["cambios"] = jsonChanges(*run.changes);
  } else {
    out["resultado"] = json::path(run.resultFile);
    out["profesores"] = run.teachers;
    out["actividades"] = run.activities;
  }
  out["avisos"] = jsonNotices(run);
  return json::line(out);
}

}  // namespace tts::cli
