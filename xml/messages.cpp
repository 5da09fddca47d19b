/*
 * Builds the Spanish texts of the XML service. Reasons are lowercase fragments; notValidMessage,
 * notReadMessage and notSavedMessage put a reason after a prefix naming the file. Other messages
 * stand alone and start with a capital. Service names and selection paths arrive in UTF-8 and pass
 * through quotedName, which converts them with ansiFromUtf8 before quoting. File paths go through
 * files::quotedPath instead. Encoding names are quoted or inserted without conversion.
 */
#include "xml/messages.h"

#include <cstdio>

#include "system/files.h"
#include "system/text.h"

namespace tts::xml {

namespace {

// A name or path of the service, in UTF-8, quoted in the system's text.
std::string quotedName(const std::string& utf8) {
  // Converting before quoting leaves the name in the system's code page, the same as the rest of
  // the message.
  return quoted(ansiFromUtf8(utf8));
}

}  // namespace

// Each Fault has one fixed phrase, which matches the comment beside the enumerator.
std::string reasonOf(Fault fault) {
  switch (fault) {
    case Fault::NoRoot:
      return "no tiene elemento raíz";
    case Fault::NoRootOrTextBefore:
      return "no tiene elemento raíz, o tiene texto antes de él";
    case Fault::ContentAfterRoot:
      return "tiene contenido después del elemento raíz";
    case Fault::NotXml:
      return "no cumple las reglas de XML";
    case Fault::OutOfMemory:
      return "no hay memoria suficiente para leerlo";
    case Fault::BadCharacterReference:
      return "una referencia de carácter nombra un carácter que XML no admite";
    case Fault::BadCharacter:
      return "contiene un carácter que XML no admite o que no es válido en su codificación";
    case Fault::UnknownEncoding:
      return "declara una codificación que el sistema no sabe leer";
    case Fault::BadAmpersand:
      return "un carácter & no empieza una referencia válida (escríbalo &amp;)";
    case Fault::UndeclaredEntity:
      return "usa una entidad que no está declarada";
    case Fault::LessThanInAttribute:
      return "el valor de un atributo contiene el carácter <";
    case Fault::BadAttribute:
      return "un atributo está mal formado";
    case Fault::RepeatedAttribute:
      return "una etiqueta repite un atributo";
    case Fault::UnclosedComment:
      return "un comentario no está cerrado";
    case Fault::DoubleHyphenInComment:
      return "un comentario contiene la secuencia --";
    case Fault::BadInstruction:
      return "una declaración XML o instrucción de proceso está mal formada";
    case Fault::LateDeclaration:
      return "la declaración XML no está al principio del archivo";
    case Fault::BadDocumentType:
      return "la declaración del tipo de documento está mal formada";
    case Fault::CdataEndInText:
      return "un texto contiene la secuencia ]]>";
    case Fault::UnclosedCdata:
      return "una sección CDATA no está cerrada";
    case Fault::MismatchedEndTag:
      return "una etiqueta de cierre no corresponde a la etiqueta abierta";
    case Fault::UnclosedElement:
      return "un elemento no está cerrado";
    case Fault::BadTag:
      return "una etiqueta está mal formada";
    case Fault::NameTooLong:
      return "un nombre es demasiado largo";
    case Fault::UndeclaredPrefix:
      return "usa un prefijo de espacio de nombres que no está declarado";
    case Fault::BadEntity:
      return "una entidad está mal formada o se expande demasiado";
    case Fault::TooLong:
      return "tiene un texto o un nombre más largo de lo que el sistema lee";
    case Fault::DeclaresEntities:
      return "su definición de tipo de documento (DTD) declara entidades, que el sistema no "
             "admite";
  }
  // Reached only by a value that is none of the enumerators, such as one cast from an int; it
  // repeats the words of NotXml.
  return "no cumple las reglas de XML";
}

std::string tooDeepReason(size_t depth) {
  // A depth of 100 gives "anida elementos a más de 100 niveles".
  return "anida elementos a más de " + std::to_string(depth) + " niveles";
}

std::string parserErrorReason(int code) {
  return "no cumple las reglas de XML (error " + std::to_string(code) + " del analizador)";
}

std::string encodingNotFollowedReason(const std::string& name) {
  // The encoding name is quoted as given, without ansiFromUtf8.
  return "declara la codificación " + quoted(name) + " pero no está escrito en ella";
}

std::string encodingUnknownReason(const std::string& name) {
  return "declara la codificación " + quoted(name) + ", que el sistema no sabe leer";
}

std::string bytesNotValidReason(const std::string& encoding) {
  // Here the encoding name goes in bare, without quotes.
  return "contiene bytes que no son texto válido en la codificación " + encoding;
}

std::string notUtf8SaveReason() {
  return "contiene texto que no es UTF-8 válido";
}

std::string lackedInMarkupReason(char32_t character, const std::string& encoding) {
  char code[16];
  // "%04X" pads to at least four hex digits: 0xE9 gives "U+00E9" and 0x1F600 gives "U+1F600". The
  // widest value, "U+FFFFFFFF", still fits the 16 bytes with its terminator.
  std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(character));
  return std::string("el carácter ") + code +
         " de un nombre o una marca no existe en la codificación " + encoding;
}

std::string lackedCharacterReason() {
  return "un nombre o una marca tiene un carácter que su codificación no tiene";
}

std::string notEncodableReason() {
  return "el documento no se puede escribir en su codificación";
}

std::string componentOutOfMemoryMessage() {
  return "No hay memoria suficiente para el componente XML";
}

std::string documentOutOfMemoryMessage() {
  return "No hay memoria suficiente para un documento XML";
}

std::string elementOutOfMemoryMessage(const std::string& name) {
  // The element name is UTF-8, so it goes through quotedName.
  return "No hay memoria suficiente para el elemento " + quotedName(name);
}

std::string folderNotFileReason() {
  return "es una carpeta";
}

std::string missingFileReason() {
  return "no existe";
}

std::string componentNotCreatedMessage() {
  // The component's name is written in the text with escaped double quotes.
  return "No se puede crear el componente XML \"Microsoft.XMLDOM\"";
}

std::string comNotStartedMessage() {
  return "No se puede iniciar el sistema de componentes (COM)";
}

std::string componentErrorReason(unsigned long code) {
  char text[40];
  // "%08lX" writes at least eight uppercase hex digits: 0x1F gives "error 0x0000001F del
  // componente". A 64-bit value takes 39 characters, which still fit the 40 bytes.
  std::snprintf(text, sizeof text, "error 0x%08lX del componente", code);
  return text;
}

std::string rootNotReadMessage() {
  return "No se puede leer el elemento raíz del documento";
}

std::string elementNotCreatedMessage(const std::string& name) {
  return "No se puede crear el elemento " + quotedName(name);
}

std::string someTextNotReadMessage() {
  return "No se puede leer el texto de un elemento";
}

std::string someNameNotReadMessage() {
  return "No se puede leer el nombre de un elemento";
}

std::string notValidMessage(const std::string& path, const std::string& reason) {
  // The reason is appended unchanged, so it must already be in the system's text.
  return "El archivo " + files::quotedPath(path) + " no es un documento XML válido: " + reason;
}

std::string notValidMessage(const std::string& path, const std::string& reason, size_t line,
                            size_t column) {
  return notValidMessage(path, reason) + " (línea " + std::to_string(line) + ", columna " +
         std::to_string(column) + ")";
}

std::string notReadMessage(const std::string& path, const std::string& reason) {
  // It has the same shape as notValidMessage, with only the prefix changed.
  return "No se puede leer el archivo " + files::quotedPath(path) + ": " + reason;
}

std::string notSavedMessage(const std::string& path, const std::string& reason) {
  return "No se puede guardar el archivo " + files::quotedPath(path) + ": " + reason;
}

std::string badSelectionMessage(const std::string& path) {
  // The path is quoted whole, as the caller wrote it, even when only one step of it is at fault.
  return "La ruta de selección " + quotedName(path) + " no es válida";
}

std::string unevenSelectionsMessage(const std::string& a, const std::string& b) {
  // `a` is the first path and `b` the one whose count differs from it.
  return "Las rutas de selección " + quotedName(a) + " y " + quotedName(b) +
         " no tienen el mismo número de pasos";
}

std::string badNameMessage(const std::string& name, const char* what) {
  // `what` goes in unquoted and unconverted, so "atributo" reads "... no es un nombre de atributo
  // XML válido".
  return quotedName(name) + " no es un nombre de " + what + " XML válido";
}

std::string nullNodeMessage(const char* action) {
  // `action` is an infinitive that follows "No se puede", such as "añadir".
  return std::string("No se puede ") + action + " un nodo nulo";
}

std::string otherDocumentMessage(const char* action, const std::string& child) {
  // `action` is inserted as given; only the child's name is converted and quoted.
  return std::string("No se puede ") + action + " el elemento " + quotedName(child) +
         ": es de otro documento";
}

std::string attributeNotSetMessage(const std::string& name, const std::string& element) {
  return "No se puede poner el atributo " + quotedName(name) + " al elemento " +
         quotedName(element);
}

std::string textNotSetMessage(const std::string& element) {
  return "No se puede poner el texto del elemento " + quotedName(element);
}

std::string childNotAddedMessage(const std::string& child, const std::string& element,
                                 bool holdsIt) {
  // When holdsIt is true, ": lo contiene" says why the element cannot go inside the child it
  // holds; otherwise the message ends after the element's name.
  return "No se puede añadir el elemento " + quotedName(child) + " dentro del elemento " +
         quotedName(element) + (holdsIt ? ": lo contiene" : "");
}

std::string notAChildMessage(const std::string& child, const std::string& element) {
  // The child and the element are both UTF-8 names, converted and quoted by quotedName.
  return "No se puede quitar el elemento " + quotedName(child) + " del elemento " +
         quotedName(element) + ": no es hijo suyo";
}

std::string selectionOutOfMemoryMessage(const std::string& path) {
  // This is the only message for a selection that runs out of memory; the path is converted like
  // any service path.
  return "No hay memoria suficiente para la selección " + quotedName(path);
}

std::string attributeNotReadMessage(const std::string& name) {
  return "No se puede leer el atributo " + quotedName(name) + " de un elemento";
}

std::string selectionNotCountedMessage(const std::string& path) {
  // The path is quoted the same way as in badSelectionMessage, so one selection reads alike in
  // every message.
  return "No se puede contar la selección " + quotedName(path);
}

std::string selectionNotReadMessage(const std::string& path) {
  return "No se puede leer la selección " + quotedName(path);
}

std::string textNotReadMessage(const std::string& element) {
  // Names the element, where someTextNotReadMessage does not.
  return "No se puede leer el texto del elemento " + quotedName(element);
}

}  // namespace tts::xml
