/*
 * Builds each Spanish error text of the table service from a table label and the details of the
 * failure. The top-level functions give whole sentences. The damage, creation and value functions
 * give only the reason, which callers pass as the `what` or `why` of damaged(), cannotCreate(),
 * badValue() or cannotStore(). Counts go through number() and bytes through hexByte(), so every
 * figure in a message is written the same way.
 */
#include "dbase/messages.h"

#include <algorithm>
#include <cstdio>

#include "system/messages.h"
#include "system/text.h"

namespace tts::dbase::messages {

std::string missing(const std::string& table) {
  return "No se encuentra la tabla " + quoted(table);
}

// Uses the program-wide in-use text, so a locked table reads the same whether the table service or
// another part reports it.
std::string inUse(const std::string& table) {
  return tts::messages::tableInUse(table);
}

std::string cannotOpen(const std::string& table, const std::string& why) {
  return "No se puede abrir la tabla " + quoted(table) + ": " + why;
}

std::string cannotRead(const std::string& table, const std::string& why) {
  return "No se puede leer la tabla " + quoted(table) + ": " + why;
}

std::string cannotWrite(const std::string& table, const std::string& why) {
  return "No se puede escribir la tabla " + quoted(table) + ": " + why;
}

std::string cannotCreate(const std::string& table, const std::string& why) {
  return "No se puede crear la tabla " + quoted(table) + ": " + why;
}

std::string damaged(const std::string& table, const std::string& what) {
  return "La tabla " + quoted(table) + " está dañada: " + what;
}

std::string noField(const std::string& table, std::string_view field) {
  return "La tabla " + quoted(table) + " no tiene el campo " + quoted(field);
}

std::string notOpen(const std::string& table) {
  return "La tabla " + quoted(table) + " no está abierta";
}

std::string noCurrentRow(const std::string& table) {
  return "La tabla " + quoted(table) + " no tiene fila actual (fin de la tabla)";
}

std::string notEditing(const std::string& table) {
  return "La tabla " + quoted(table) + " no tiene ninguna fila nueva en edición";
}

std::string readOnly(const std::string& table) {
  return "La tabla " + quoted(table) + " está abierta solo para lectura";
}

std::string badFilter(const std::string& table, std::string_view expression) {
  return "Filtro no válido para la tabla " + quoted(table) + ": " + quoted(expression) +
         " (se esperaba CAMPO= 'valor')";
}

// The reason leads and the place follows in parentheses, so any value reason (notNumeric, notInt32
// and the rest) becomes a complete message naming both the field and the table.
std::string badValue(const std::string& table, std::string_view field, const std::string& what) {
  return what + " (campo " + quoted(field) + " de la tabla " + quoted(table) + ")";
}

std::string notLogical(const std::string& table, std::string_view field, std::string_view text) {
  // A copy is taken because the caller's view is read-only and the NULs must be replaced before
  // the text is quoted.
  std::string shown(text);
  // Each NUL becomes '?', so a field holding "T" followed by a NUL shows as "T?" and the message
  // still has two visible characters.
  std::replace(shown.begin(), shown.end(), '\0', '?');
  return badValue(table, field, notLogicalWhat(shown));
}

std::string cannotStore(const std::string& table, std::string_view field, const std::string& what) {
  return "No se puede guardar en el campo " + quoted(field) + " de la tabla " + quoted(table) +
         ": " + what;
}

namespace {

std::string number(uint64_t value) {
  return std::to_string(value);
}

// "0x%02X" always gives two uppercase hex digits, so byte 3 prints "0x03" and byte 255 prints
// "0xFF". These 4 characters and the terminator fit in the 8-byte buffer.
std::string hexByte(uint8_t byte) {
  char text[8];
  std::snprintf(text, sizeof text, "0x%02X", byte);
  return text;
}

}  // namespace

namespace damage {

std::string shorterThanHeader(uint64_t size, uint64_t header) {
  return "el archivo tiene " + number(size) + " bytes y la cabecera de una tabla dBase tiene " +
         number(header);
}

std::string unknownVersion(uint8_t version) {
  return "versión de dBase desconocida (" + hexByte(version) + " en el primer byte)";
}

std::string headerPastEnd(uint64_t header, uint64_t size) {
  return "la cabecera declara " + number(header) + " bytes y el archivo tiene " + number(size);
}

std::string shortLevel7Header(uint64_t header, uint64_t least) {
  return "la cabecera de nivel 7 declara " + number(header) + " bytes, menos de " + number(least);
}

std::string noDescriptorEnd(uint64_t header) {
  return "la cabecera de " + number(header) +
         " bytes termina antes del fin de las descripciones de campos (0x0D)";
}

std::string headerShorterThanDescriptors(uint64_t header) {
  return "la cabecera de " + number(header) + " bytes es más corta que sus descripciones de campos";
}

// The parameter has a trailing underscore so that it does not hide the number() helper this
// function calls.
std::string field(uint64_t number_, const std::string& name) {
  return "el campo " + number(number_) + " (" + quoted(name) + ")";
}

// `field` is the text already built by field(), so the result reads as "el campo N (...) es de un
// tipo desconocido (0x..)".
std::string unknownType(const std::string& field, uint8_t type) {
  return field + " es de un tipo desconocido (" + hexByte(type) + ")";
}

std::string zeroWidth(const std::string& field) {
  return field + " tiene anchura 0";
}

// The type is a single character turned into a one-character string, so a type of 'D' appears as
// "de tipo D".
std::string wrongWidth(const std::string& field, char type, uint64_t width, uint64_t expected) {
  return field + " de tipo " + std::string(1, type) + " tiene anchura " + number(width) +
         " y debe tener " + number(expected);
}

// The second figure is the length the caller computed from the field widths plus the deletion flag
// byte. For example, fields of 10 and 8 bytes give 19.
std::string wrongRecordLength(uint64_t declared, uint64_t fields) {
  return "la longitud de registro declarada (" + number(declared) +
         ") no es la de sus campos más la marca de borrado (" + number(fields) + ")";
}

std::string fewerRecords(uint64_t declared, uint64_t available) {
  return "declara " + number(declared) + " registros y el archivo solo tiene datos para " +
         number(available);
}

}  // namespace damage

namespace creation {

std::string noFields() {
  return "una tabla necesita al menos un campo";
}

std::string badFieldName(const std::string& name, uint64_t longest) {
  return "el nombre de campo " + quoted(name) + " no es válido (de 1 a " + number(longest) +
         " letras, cifras o '_')";
}

std::string repeatedField(const std::string& name) {
  return "el campo " + quoted(name) + " está repetido";
}

// The sizes are signed ints, so a zero or negative requested size appears in the message exactly
// as it was given.
std::string badFieldSize(const std::string& name, int size, int largest) {
  return "el campo " + quoted(name) + " tiene un tamaño no válido (" + std::to_string(size) +
         "; de 1 a " + std::to_string(largest) + ")";
}

// The 65535 limit is part of the fixed text rather than a parameter, so changing the limit also
// means changing this string.
std::string recordTooLong() {
  return "los campos ocupan más de 65535 bytes por registro";
}

}  // namespace creation

std::string notFloat(std::string_view text) {
  return quoted(text) + " no es un valor de coma flotante válido";
}

std::string notNumeric(std::string_view text) {
  return quoted(text) + " no es un valor numérico válido";
}

std::string notLogicalWhat(std::string_view text) {
  return quoted(text) + " no es un valor lógico válido";
}

// The number arrives as text already formatted by the table service, so it reads as the user wrote
// it.
std::string notInt32(const std::string& number) {
  return "el valor " + number + " no cabe en un entero de 32 bits";
}

std::string numberDoesNotFit(const std::string& number, const std::string& shape) {
  return "el número " + number + " no cabe en un campo " + shape;
}

std::string typeNotWritable(char type) {
  return "los campos de tipo " + std::string(1, type) + " no se pueden escribir";
}

// This text is only a reason, to be wrapped by cannotOpen() or a similar function that names the
// table.
std::string notAFile() {
  return "no es un archivo";
}

}  // namespace tts::dbase::messages
