// Character encodings of XML files, for what the parsers do not do themselves:
// the Windows back end's loading from decoded text and saving through the
// component's UTF-8, and any writer that serializes XML on its own.
//
// A file's encoding comes from its byte-order mark, else from the encoding its
// XML declaration names, else it is UTF-8. Every 8-bit encoding the platform
// knows (ISO-8859-x, windows-125x, US-ASCII...) is handled through its table
// (eightBitTable); UTF-8 and UTF-16 by our codec. Serialized XML is encoded
// with a character the encoding lacks written as a numeric character
// reference, so no character is ever lost.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "xml/writing.h"

namespace tts::xml {

// The table of the named 8-bit encoding as the platform knows it (Windows its
// code pages, elsewhere iconv); false when the platform does not know the name
// or it is no 8-bit encoding.
bool eightBitTable(const std::string& name, ByteTable& table);

// The file's bytes (byte-order mark included or not) as UTF-8. Throws Error
// naming the file, with line and column, at the first byte sequence that is not
// valid in the encoding.
std::string decodeToUtf8(const std::vector<uint8_t>& bytes, const FileEncoding& encoding,
                         const std::string& path);

// Serialized XML in UTF-8 whose XML declaration names the file's encoding
// again, where the file's declaration named it and a serializer left it out.
std::string withDeclaredEncoding(std::string xml, const FileEncoding& encoding);

// The XML text without the encoding pseudo-attribute of its declaration: text
// handed to a parser already decoded must not name the file's encoding.
std::string withoutDeclaredEncoding(std::string xml);

// Line and column (both from 1, columns in characters) of a byte offset in
// UTF-8 text.
struct Position {
  size_t line;
  size_t column;
};
Position positionOf(std::string_view utf8, size_t offset);

}  // namespace tts::xml
