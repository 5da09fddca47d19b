// A field's text read as another kind of value, as the generator's engine
// converts it: pure functions of the text, with no table or file behind them.
// `table` and `field` name the place in the error: each conversion that fails
// throws tts::Error "<what> (campo '<field>' de la tabla '<table>')".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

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

}  // namespace tts::dbase
