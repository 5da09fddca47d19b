// The Spanish texts of the table service's errors, in one place. `table` is
// the table file as it goes into a message (files::pathForMessage).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tts::dbase::messages {

std::string missing(const std::string& table);  // No se encuentra la tabla '...'
std::string inUse(const std::string& table);    // La tabla '...' está en uso por otro programa
std::string cannotOpen(const std::string& table, const std::string& why);
std::string cannotRead(const std::string& table, const std::string& why);
std::string cannotWrite(const std::string& table, const std::string& why);
std::string cannotCreate(const std::string& table, const std::string& why);
std::string damaged(const std::string& table, const std::string& what);
std::string noField(const std::string& table, std::string_view field);
std::string notOpen(const std::string& table);
std::string noCurrentRow(const std::string& table);
std::string notEditing(const std::string& table);
std::string readOnly(const std::string& table);
std::string badFilter(const std::string& table, std::string_view expression);
// A value of the current row that cannot be read as asked.
std::string badValue(const std::string& table, std::string_view field, const std::string& what);
// "'<text>' no es un valor lógico válido", as badValue: a NUL of the text
// shows as "?", since no message can carry one.
std::string notLogical(const std::string& table, std::string_view field, std::string_view text);
// A value that cannot be stored in its field.
std::string cannotStore(const std::string& table, std::string_view field, const std::string& what);

// What is wrong with a damaged table (the `what` of damaged()).
namespace damage {
std::string shorterThanHeader(uint64_t size, uint64_t header);  // el archivo tiene N bytes y ...
std::string unknownVersion(uint8_t version);                // versión de dBase desconocida (0x..)
std::string headerPastEnd(uint64_t header, uint64_t size);  // la cabecera declara N bytes y ...
std::string shortLevel7Header(uint64_t header, uint64_t least);
std::string noDescriptorEnd(uint64_t header);  // ... antes del fin de las descripciones
std::string headerShorterThanDescriptors(uint64_t header);
// A field as the damage names it: "el campo N ('NAME')".
std::string field(uint64_t number, const std::string& name);
std::string unknownType(const std::string& field, uint8_t type);
std::string zeroWidth(const std::string& field);
std::string wrongWidth(const std::string& field, char type, uint64_t width, uint64_t expected);
std::string wrongRecordLength(uint64_t declared, uint64_t fields);
std::string fewerRecords(uint64_t declared, uint64_t available);
}  // namespace damage

// Why a table cannot be created (the `what` of cannotCreate()).
namespace creation {
std::string noFields();  // una tabla necesita al menos un campo
std::string badFieldName(const std::string& name, uint64_t longest);
std::string repeatedField(const std::string& name);
std::string badFieldSize(const std::string& name, int size, int largest);
std::string recordTooLong();  // los campos ocupan más de 65535 bytes ...
}  // namespace creation

// Why a value cannot be read or stored (the `what` of badValue() and
// cannotStore()); `number` as the table service writes numbers.
std::string notFloat(std::string_view text);        // '...' no es un valor de coma flotante válido
std::string notNumeric(std::string_view text);      // '...' no es un valor numérico válido
std::string notLogicalWhat(std::string_view text);  // '...' no es un valor lógico válido
std::string notInt32(const std::string& number);    // el valor N no cabe en un entero de 32 bits
std::string numberDoesNotFit(const std::string& number, const std::string& shape);
std::string typeNotWritable(char type);  // los campos de tipo X no se pueden escribir
std::string notAFile();                  // no es un archivo

}  // namespace tts::dbase::messages
