/*
 * Converts ANSI text and native paths into JSON strings, and prints each value, error objects
 * included, as one ASCII line.
 */
#include "cli/json_out.h"

#include "system/files.h"
#include "system/text.h"

namespace tts::cli::json {

Value text(const std::string& ansi) {
  return Value(utf8FromAnsi(ansi));
}

Value path(const std::string& nativePath) {
  return text(files::pathForMessage(nativePath));
}

std::string line(const Value& value) {
  return value.dump(-1, ' ', /*ensure_ascii=*/true) + "\n";
}

std::string error(const std::string& ansiMessage) {
  Value object = Value::object();
  object["error"] = text(ansiMessage);
  return line(object);
}

}  // namespace tts::cli::json
