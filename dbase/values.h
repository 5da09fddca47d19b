// A field's value read as the kind asked for and a value written into a
// field, as the generator's engine converts them: pure functions of the text
// or of one record's bytes, with no table or file behind them. `table` and
// `field` name the place in the error: each conversion that fails throws
// tts::Error "<what> (campo '<field>' de la tabla '<table>')"; a value that
// cannot be written throws "No se puede guardar ..." (messages::cannotStore).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "dbase/codepage.h"
#include "dbase/layout.h"

namespace tts::dbase {

// "'<text>' no es un valor de coma flotante válido": a text that is no number.
std::string floatConversionMessage(std::string_view text);

// The number a text field holds; blank text is 0. Throws "'<text>' no es un
// valor de coma flotante válido".
double numberOfText(std::string_view text, const std::string& table, std::string_view field);

// The whole number a text field holds (the system's text-to-integer
// conversion); empty text is 0. Throws that conversion's message.
int32_t integerOfText(std::string_view text, const std::string& table, std::string_view field);

// A number rounded to the nearest whole number; throws "el valor <n> no cabe
// en un entero de 32 bits" outside the 32-bit range.
int32_t integerOfNumber(double value, const std::string& table, std::string_view field);

// The logical value a text field holds by its first letter: T t Y y true,
// F f N n false, empty text false. Throws "'<text>' no es un valor lógico
// válido" for anything else.
bool booleanOfText(std::string_view text, const std::string& table, std::string_view field);

// One field of one record as the table reads it: the record's bytes in the
// table's code page and, for a row set in this session, the float as set
// (fields whose digits lose it on disk keep it beside the bytes).
struct Cell {
  const Field& field;
  const uint8_t* record;
  CodePage page;
  std::optional<double> exact;
};

// The cell as text: the float as set when it is kept, or cellText().
std::string textOfCell(const Cell& cell);
// The cell as a number: text converted as numberOfText(); a blank number 0;
// digits that are no number throw "'<text>' no es un valor numérico válido".
double numberOfCell(const Cell& cell, const std::string& table);
// The cell as a whole number: text by integerOfText(), numbers rounded by
// integerOfNumber().
int32_t integerOfCell(const Cell& cell, const std::string& table);
// The cell as a logical value: a logical field's own value (no value is
// false), text by booleanOfText(), a number true when not 0.
bool booleanOfCell(const Cell& cell, const std::string& table);

// What writing a value into a field leaves beside its bytes: the number as
// set (for the cell's `exact` and the message of a number too large), and
// whether it did not fit (the row is then refused when posted).
struct Stored {
  std::optional<double> exact;
  bool overflow = false;
};

// Writes a number into the field of `record`: text as formatNumber(), a
// logical field true when not 0, digits without decimals rounded.
Stored storeNumber(const Field& field, uint8_t* record, CodePage page, double value);
// Writes text: a text field takes it as it is; a logical field by its first
// letter (T t Y y, F f N n), a number field as a strict number, blank text
// leaving either without value. Throws naming `table` and the field when the
// text is neither.
Stored storeText(const Field& field, uint8_t* record, CodePage page, std::string_view text,
                 const std::string& table);
// Writes a logical value: "T" or "F" into text, itself into a logical field,
// 1 or 0 into a number.
Stored storeBoolean(const Field& field, uint8_t* record, CodePage page, bool value);

}  // namespace tts::dbase
