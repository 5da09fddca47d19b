// The XML document service's messages, the same wording for both back ends.
// Names, paths of selection and element names are given in UTF-8, as the
// service takes them; file paths as native paths.
#pragma once

#include <cstddef>
#include <string>

namespace tts::xml {

// Why a file is not a valid document, as every back end words it after
// "no es un documento XML válido: ".
enum class Fault {
  NoRoot,                 // no tiene elemento raíz
  NoRootOrTextBefore,     // no tiene elemento raíz, o tiene texto antes de él
  ContentAfterRoot,       // tiene contenido después del elemento raíz
  NotXml,                 // no cumple las reglas de XML
  OutOfMemory,            // no hay memoria suficiente para leerlo
  BadCharacterReference,  // una referencia de carácter nombra un carácter que XML no admite
  BadCharacter,           // contiene un carácter que XML no admite o ...
  UnknownEncoding,        // declara una codificación que el sistema no sabe leer
  BadAmpersand,           // un carácter & no empieza una referencia válida ...
  UndeclaredEntity,       // usa una entidad que no está declarada
  LessThanInAttribute,    // el valor de un atributo contiene el carácter <
  BadAttribute,           // un atributo está mal formado
  RepeatedAttribute,      // una etiqueta repite un atributo
  UnclosedComment,        // un comentario no está cerrado
  DoubleHyphenInComment,  // un comentario contiene la secuencia --
  BadInstruction,         // una declaración XML o instrucción de proceso está mal formada
  LateDeclaration,        // la declaración XML no está al principio del archivo
  BadDocumentType,        // la declaración del tipo de documento está mal formada
  CdataEndInText,         // un texto contiene la secuencia ]]>
  UnclosedCdata,          // una sección CDATA no está cerrada
  MismatchedEndTag,       // una etiqueta de cierre no corresponde a la etiqueta abierta
  UnclosedElement,        // un elemento no está cerrado
  BadTag,                 // una etiqueta está mal formada
  NameTooLong,            // un nombre es demasiado largo
  UndeclaredPrefix,       // usa un prefijo de espacio de nombres que no está declarado
  BadEntity,              // una entidad está mal formada o se expande demasiado
  TooLong,                // tiene un texto o un nombre más largo de lo que el sistema lee
  DeclaresEntities,       // su definición de tipo de documento (DTD) declara entidades, ...
};

// The words of `fault`.
std::string reasonOf(Fault fault);

// "anida elementos a más de <depth> niveles".
std::string tooDeepReason(size_t depth);

// "no cumple las reglas de XML (error <code> del analizador)".
std::string parserErrorReason(int code);

// "declara la codificación '<name>' pero no está escrito en ella".
std::string encodingNotFollowedReason(const std::string& name);

// "declara la codificación '<name>', que el sistema no sabe leer".
std::string encodingUnknownReason(const std::string& name);

// "contiene bytes que no son texto válido en la codificación <name>".
std::string bytesNotValidReason(const std::string& encoding);

// Why a document cannot be saved, after "No se puede guardar el archivo '...': ".
std::string notUtf8SaveReason();  // contiene texto que no es UTF-8 válido
// "el carácter U+XXXX de un nombre o una marca no existe en la codificación <name>".
std::string lackedInMarkupReason(char32_t character, const std::string& encoding);
// "un nombre o una marca tiene un carácter que su codificación no tiene".
std::string lackedCharacterReason();
// "el documento no se puede escribir en su codificación".
std::string notEncodableReason();

// "No hay memoria suficiente para el componente XML" (for "un documento XML",
// for "el elemento '<name>'").
std::string componentOutOfMemoryMessage();
std::string documentOutOfMemoryMessage();
std::string elementOutOfMemoryMessage(const std::string& name);

// "El archivo '<path>' no es un documento XML válido: <reason>" (reason ANSI).
std::string notValidMessage(const std::string& path, const std::string& reason);
// The same, with the place of the fault: "... (línea L, columna C)".
std::string notValidMessage(const std::string& path, const std::string& reason, size_t line,
                            size_t column);

// "No se puede leer el archivo '<path>': <reason>" (reason ANSI), as the file
// helpers word it.
std::string notReadMessage(const std::string& path, const std::string& reason);

// "No se puede guardar el archivo '<path>': <reason>" (reason ANSI).
std::string notSavedMessage(const std::string& path, const std::string& reason);

// "La ruta de selección '<path>' no es válida".
std::string badSelectionMessage(const std::string& path);

// "Las rutas de selección '<a>' y '<b>' no tienen el mismo número de pasos".
std::string unevenSelectionsMessage(const std::string& a, const std::string& b);

// "'<name>' no es un nombre de <what> XML válido".
std::string badNameMessage(const std::string& name, const char* what);

// "No se puede <action> un nodo nulo".
std::string nullNodeMessage(const char* action);

// "No se puede <action> el elemento '<child>': es de otro documento".
std::string otherDocumentMessage(const char* action, const std::string& child);

// "No se puede poner el atributo '<name>' al elemento '<element>'".
std::string attributeNotSetMessage(const std::string& name, const std::string& element);

// "No se puede poner el texto del elemento '<element>'".
std::string textNotSetMessage(const std::string& element);

// "No se puede añadir el elemento '<child>' dentro del elemento '<element>'",
// followed by ": lo contiene" when the child holds the element.
std::string childNotAddedMessage(const std::string& child, const std::string& element,
                                 bool holdsIt = false);

// "No se puede quitar el elemento '<child>' del elemento '<element>': no es hijo suyo".
std::string notAChildMessage(const std::string& child, const std::string& element);

// "No hay memoria suficiente para la selección '<path>'".
std::string selectionOutOfMemoryMessage(const std::string& path);

// Why a file cannot be read, after "No se puede leer el archivo '...': ".
std::string folderNotFileReason();  // es una carpeta
std::string missingFileReason();    // no existe

// What the Windows back end says when its component fails it.
std::string componentNotCreatedMessage();  // No se puede crear el componente XML "Microsoft.XMLDOM"
std::string comNotStartedMessage();        // No se puede iniciar el sistema de componentes (COM)
// "error 0x<code> del componente", for a failure the component does not describe.
std::string componentErrorReason(unsigned long code);
std::string rootNotReadMessage();  // No se puede leer el elemento raíz del documento
std::string elementNotCreatedMessage(const std::string& name);  // No se puede crear el elemento ...
std::string someTextNotReadMessage();  // No se puede leer el texto de un elemento
std::string someNameNotReadMessage();  // No se puede leer el nombre de un elemento

// What the Windows component says it cannot do on a selection or an element.
std::string attributeNotReadMessage(const std::string& name);  // No se puede leer el atributo ...
std::string selectionNotCountedMessage(
    const std::string& path);  // No se puede contar la selección ...
std::string selectionNotReadMessage(const std::string& path);  // No se puede leer la selección ...
std::string textNotReadMessage(const std::string& element);    // No se puede leer el texto ...

}  // namespace tts::xml
