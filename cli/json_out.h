// The tool's JSON, built with nlohmann::json (Debian's nlohmann-json3-dev, a
// header that the Windows build reads too) instead of joining strings. An
// object keeps its keys in the order they are set, so the output reads in the
// order docs/cli.md lists them. Texts go in as the system's ANSI text and come
// out as JSON strings in plain ASCII (every other character as a \u escape),
// so an object reads the same whatever code page the console or the pipe that
// carries it uses. Nothing here throws but the allocator: the text it is given
// is converted to well-formed UTF-8 first.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace tts::cli::json {

using Value = nlohmann::ordered_json;

// A JSON string of the system's ANSI text.
Value text(const std::string& ansi);

// A JSON string of a native path, as the tool's messages write it.
Value path(const std::string& nativePath);

// The value on one line, plain ASCII, with a line end.
std::string line(const Value& value);

// {"error": message} on one line.
std::string error(const std::string& ansiMessage);

}  // namespace tts::cli::json
