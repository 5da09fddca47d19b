#include "interchange/notices.h"

#include <algorithm>

namespace tts {

const std::vector<NoticeKind>& allNoticeKinds() {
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
  return static_cast<int>(kind) <= static_cast<int>(NoticeKind::CodificacionSupuesta);
}

const char* noticeKindName(NoticeKind kind) {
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
  return "";
}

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
  return "";
}

void Notices::add(Notice notice) {
  notices_.push_back(std::move(notice));
}

size_t Notices::count(NoticeKind kind) const {
  return static_cast<size_t>(std::count_if(notices_.begin(), notices_.end(),
                                           [kind](const Notice& n) { return n.kind == kind; }));
}

bool holdsXmlForbiddenCharacter(std::string_view ansi) {
  return std::any_of(ansi.begin(), ansi.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r';
  });
}

}  // namespace tts
