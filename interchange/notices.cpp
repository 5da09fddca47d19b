/*
 * Gives each notice kind its fixed JSON name, its Spanish report heading and its advice, and keeps
 * a run's notices in the order they were added. allNoticeKinds lists the kinds in declaration
 * order, which the report follows for its sections. isImportKind relies on that same order, with
 * the import kinds first. Each switch names every enumerator, so a new kind needs a case in all
 * three switches and an entry in the list.
 */
#include "interchange/notices.h"

#include <algorithm>

namespace tts {

const std::vector<NoticeKind>& allNoticeKinds() {
  // Built once, on the first call, as a function-local static, which C++ initializes only once
  // even when threads race. Its order must match the enum so that the report's sections follow it.
  static const std::vector<NoticeKind> kinds = {
      NoticeKind::SinColocar,        NoticeKind::ProfesorDesconocido,
      NoticeKind::ProfesorSinClases, NoticeKind::ProfesorRepetido,
      NoticeKind::TramoNoEncontrado, NoticeKind::AulaNoEncontrada,
      NoticeKind::GrupoNoEncontrado, NoticeKind::MateriaSinCodigo,
      NoticeKind::CaracterOmitido,   NoticeKind::CodificacionSupuesta,
      NoticeKind::ListaAusente,      NoticeKind::RegistroOmitido,
      NoticeKind::CodigoRepetido,    NoticeKind::CodigoDuplicado,
      NoticeKind::CodigoVacio,       NoticeKind::ReferenciaDesconocida,
      NoticeKind::ValorRecortado,    NoticeKind::CaracterSustituido};
  return kinds;
}

bool isImportKind(NoticeKind kind) {
  // Relies on the enum starting at zero and listing the import kinds first, ending at
  // CodificacionSupuesta (9). For example, ListaAusente is 10, so it counts as an export kind. A
  // kind inserted or moved across that boundary would change the split.
  return static_cast<int>(kind) <= static_cast<int>(NoticeKind::CodificacionSupuesta);
}

const char* noticeKindName(NoticeKind kind) {
  // These names appear in the tool's JSON output, so renaming one changes that output for its
  // readers.
  switch (kind) {
    case NoticeKind::SinColocar:
      return "sin_colocar";
    case NoticeKind::ProfesorDesconocido:
      return "profesor_desconocido";
    case NoticeKind::ProfesorSinClases:
      return "profesor_sin_clases";
    case NoticeKind::ProfesorRepetido:
      return "profesor_repetido";
    case NoticeKind::TramoNoEncontrado:
      return "tramo_no_encontrado";
    case NoticeKind::AulaNoEncontrada:
      return "aula_no_encontrada";
    case NoticeKind::GrupoNoEncontrado:
      return "grupo_no_encontrado";
    case NoticeKind::MateriaSinCodigo:
      return "materia_sin_codigo";
    case NoticeKind::CaracterOmitido:
      return "caracter_omitido";
    case NoticeKind::CodificacionSupuesta:
      return "codificacion_supuesta";
    case NoticeKind::ListaAusente:
      return "lista_ausente";
    case NoticeKind::RegistroOmitido:
      return "registro_omitido";
    case NoticeKind::CodigoRepetido:
      return "codigo_repetido";
    case NoticeKind::CodigoDuplicado:
      return "codigo_duplicado";
    case NoticeKind::CodigoVacio:
      return "codigo_vacio";
    case NoticeKind::ReferenciaDesconocida:
      return "referencia_desconocida";
    case NoticeKind::ValorRecortado:
      return "valor_recortado";
    case NoticeKind::CaracterSustituido:
      return "caracter_sustituido";
  }
  // Reached only by a value outside the enumerators, such as an integer cast to NoticeKind, which
  // then gets an empty name.
  return "";
}

// Returns a new string each call. The headings read as section titles over the notices of one kind
// in the report, so each describes the affected rows in the plural.
std::string noticeKindTitle(NoticeKind kind) {
  switch (kind) {
    case NoticeKind::SinColocar:
      return "Clases sin colocar en el horario";
    case NoticeKind::ProfesorDesconocido:
      return "Clases de un profesor que no está en la tabla de profesores";
    case NoticeKind::ProfesorSinClases:
      return "Profesores sin ninguna clase";
    case NoticeKind::ProfesorRepetido:
      return "Profesores con la abreviatura de otro";
    case NoticeKind::TramoNoEncontrado:
      return "Clases sin tramo horario";
    case NoticeKind::AulaNoEncontrada:
      return "Clases con un aula que no se encuentra";
    case NoticeKind::GrupoNoEncontrado:
      return "Clases con un grupo que no se encuentra";
    case NoticeKind::MateriaSinCodigo:
      return "Clases sin código de materia";
    case NoticeKind::CaracterOmitido:
      return "Caracteres que el documento no admite";
    case NoticeKind::CodificacionSupuesta:
      return "Tablas leídas con otra codificación";
    case NoticeKind::ListaAusente:
      return "Listas que el documento no tiene";
    case NoticeKind::RegistroOmitido:
      return "Registros no exportados";
    case NoticeKind::CodigoRepetido:
      return "Códigos de materia repetidos";
    case NoticeKind::CodigoDuplicado:
      return "Códigos que Tempaxin confundiría";
    case NoticeKind::CodigoVacio:
      return "Filas sin código";
    case NoticeKind::ReferenciaDesconocida:
      return "Asignaturas con un grupo, aula o materia que no existe";
    case NoticeKind::ValorRecortado:
      return "Valores recortados";
    case NoticeKind::CaracterSustituido:
      return "Caracteres sustituidos por \"?\"";
  }
  // As with the names, only a value outside the enumerators gets an empty heading.
  return "";
}

// The import kinds mostly send the user to the timetable program and the export kinds to the
// administration program, where the offending value was entered. Most advice ends by telling the
// user to run the export or import again. The advice for ProfesorSinClases, CodificacionSupuesta
// and ValorRecortado is conditional instead. The advice for CodigoDuplicado rests on codes being
// told apart by their first 10 characters.
std::string noticeKindAdvice(NoticeKind kind) {
  switch (kind) {
    case NoticeKind::SinColocar:
      return "En Tempaxin, coloque la clase en el horario (o deje un hueco para ella) y vuelva a "
             "importar.";
    case NoticeKind::ProfesorDesconocido:
      return "En Tempaxin, ponga en la clase la abreviatura que el profesor tiene en la tabla de "
             "profesores, y vuelva a importar.";
    case NoticeKind::ProfesorSinClases:
      return "Si debe tener clases: en Scolvia, compruebe sus asignaturas y vuelva a exportar; en "
             "Tempaxin, genere el horario. Si no tiene horario, no hay nada que hacer.";
    case NoticeKind::ProfesorRepetido:
      return "En Scolvia, dé a cada profesor una abreviatura propia; después exporte, genere el "
             "horario en Tempaxin e importe.";
    case NoticeKind::TramoNoEncontrado:
      return "En Tempaxin, pase la clase a un tramo del horario del centro; si el tramo falta, "
             "añádalo en Scolvia y vuelva a exportar.";
    case NoticeKind::AulaNoEncontrada:
      return "En Tempaxin, ponga a la clase un aula de la tabla de aulas; si el aula es nueva, "
             "dela de alta en Scolvia y vuelva a exportar.";
    case NoticeKind::GrupoNoEncontrado:
      return "En Tempaxin, ponga a la clase un grupo de la tabla de grupos; si el grupo es nuevo, "
             "dele de alta en Scolvia y vuelva a exportar.";
    case NoticeKind::MateriaSinCodigo:
      return "En Scolvia, compruebe que la asignatura del grupo tiene su materia, y vuelva a "
             "exportar.";
    case NoticeKind::CaracterOmitido:
      return "En Tempaxin, escriba de nuevo el valor sin el carácter extraño (suele llegar al "
             "copiar y pegar), y vuelva a importar.";
    case NoticeKind::CodificacionSupuesta:
      return "Compruebe en Scolvia que las tildes y eñes se ven bien. Si no, guarde la tabla desde "
             "Tempaxin, no con otro programa, y vuelva a importar.";
    case NoticeKind::ListaAusente:
      return "En Scolvia, saque de nuevo el documento de intercambio completo, con todas sus "
             "listas, y expórtelo.";
    case NoticeKind::RegistroOmitido:
      return "En Scolvia, complete los datos del registro (o bórrelo si sobra) y vuelva a "
             "exportar.";
    case NoticeKind::CodigoRepetido:
      return "En Scolvia, dé a cada materia un código distinto (no basta con cambiar mayúsculas "
             "por minúsculas) y vuelva a exportar.";
    case NoticeKind::CodigoDuplicado:
      return "En Scolvia, dé a cada uno un código que se distinga en sus 10 primeros caracteres, "
             "y vuelva a exportar.";
    case NoticeKind::CodigoVacio:
      return "En Scolvia, escriba el código que falta y vuelva a exportar.";
    case NoticeKind::ReferenciaDesconocida:
      return "En Scolvia, corrija la asignatura o dé de alta el grupo, el aula o la materia que "
             "nombra, y vuelva a exportar.";
    case NoticeKind::ValorRecortado:
      return "Si el valor recortado no se entiende o se confunde con otro, acórtelo en Scolvia y "
             "vuelva a exportar.";
    case NoticeKind::CaracterSustituido:
      return "En Scolvia, cambie el carácter por uno corriente (las tildes y la eñe sirven) y "
             "vuelva a exportar.";
  }
  // Only a value outside the enumerators gets no advice.
  return "";
}

// Appends in arrival order without merging or removing duplicates, so count and size report every
// notice added.
void Notices::add(Notice notice) {
  notices_.push_back(std::move(notice));
}

// Moves each notice so that its many strings are not copied. The order of later is kept after the
// notices already held.
void Notices::append(Notices&& later) {
  for (Notice& notice : later.notices_)
    notices_.push_back(std::move(notice));
  // Moving out of a Notice leaves the element in place, so clearing is what leaves later empty, as
  // its contract states, while it stays usable.
  later.notices_.clear();
}

// A linear pass on every call; an empty list gives 0.
size_t Notices::count(NoticeKind kind) const {
  return static_cast<size_t>(std::count_if(notices_.begin(), notices_.end(),
                                           [kind](const Notice& n) { return n.kind == kind; }));
}

}  // namespace tts
