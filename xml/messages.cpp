#include "xml/messages.h"

#include "system/files.h"
#include "system/text.h"

namespace tts::xml {

std::string notValidMessage(const std::string& path, const std::string& reason) {
  return "El archivo " + files::quotedPath(path) + " no es un documento XML válido: " + reason;
}

std::string notValidMessage(const std::string& path, const std::string& reason, size_t line,
                            size_t column) {
  return notValidMessage(path, reason) + " (línea " + std::to_string(line) + ", columna " +
         std::to_string(column) + ")";
}

std::string notReadMessage(const std::string& path, const std::string& reason) {
  return "No se puede leer el archivo " + files::quotedPath(path) + ": " + reason;
}

std::string notSavedMessage(const std::string& path, const std::string& reason) {
  return "No se puede guardar el archivo " + files::quotedPath(path) + ": " + reason;
}

namespace {

// A name or path of the service, in UTF-8, quoted in the system's text.
std::string quotedName(const std::string& utf8) {
  return quoted(ansiFromUtf8(utf8));
}

}  // namespace

std::string badSelectionMessage(const std::string& path) {
  return "La ruta de selección " + quotedName(path) + " no es válida";
}

std::string unevenSelectionsMessage(const std::string& a, const std::string& b) {
  return "Las rutas de selección " + quotedName(a) + " y " + quotedName(b) +
         " no tienen el mismo número de pasos";
}

std::string badNameMessage(const std::string& name, const char* what) {
  return quotedName(name) + " no es un nombre de " + what + " XML válido";
}

std::string nullNodeMessage(const char* action) {
  return std::string("No se puede ") + action + " un nodo nulo";
}

std::string otherDocumentMessage(const char* action, const std::string& child) {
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
                                 const char* why) {
  return "No se puede añadir el elemento " + quotedName(child) + " dentro del elemento " +
         quotedName(element) + why;
}

std::string notAChildMessage(const std::string& child, const std::string& element) {
  return "No se puede quitar el elemento " + quotedName(child) + " del elemento " +
         quotedName(element) + ": no es hijo suyo";
}

std::string selectionOutOfMemoryMessage(const std::string& path) {
  return "No hay memoria suficiente para la selección " + quotedName(path);
}

std::string attributeNotReadMessage(const std::string& name) {
  return "No se puede leer el atributo " + quotedName(name) + " de un elemento";
}

std::string selectionNotCountedMessage(const std::string& path) {
  return "No se puede contar la selección " + quotedName(path);
}

std::string selectionNotReadMessage(const std::string& path) {
  return "No se puede leer la selección " + quotedName(path);
}

std::string textNotReadMessage(const std::string& element) {
  return "No se puede leer el texto del elemento " + quotedName(element);
}

}  // namespace tts::xml
