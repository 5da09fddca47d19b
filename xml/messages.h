// The XML document service's messages, the same wording for both back ends.
// Names, paths of selection and element names are given in UTF-8, as the
// service takes them; file paths as native paths.
#pragma once

#include <cstddef>
#include <string>

namespace tts::xml {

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
// followed by `why` when given (": lo contiene").
std::string childNotAddedMessage(const std::string& child, const std::string& element,
                                 const char* why = "");

// "No se puede quitar el elemento '<child>' del elemento '<element>': no es hijo suyo".
std::string notAChildMessage(const std::string& child, const std::string& element);

// "No hay memoria suficiente para la selección '<path>'".
std::string selectionOutOfMemoryMessage(const std::string& path);

// What the Windows component says it cannot do on a selection or an element.
std::string attributeNotReadMessage(const std::string& name);  // No se puede leer el atributo ...
std::string selectionNotCountedMessage(
    const std::string& path);  // No se puede contar la selección ...
std::string selectionNotReadMessage(const std::string& path);  // No se puede leer la selección ...
std::string textNotReadMessage(const std::string& element);    // No se puede leer el texto ...

}  // namespace tts::xml
