/*
 * Converts XML file bytes to and from UTF-8 for parsers and writers that need it. detectEncoding
 * picks the encoding from a byte-order mark, a UTF-16 pattern or the declaration's encoding
 * pseudo-attribute, and decodeToUtf8 uses it to turn the bytes into UTF-8, dispatching to the
 * UTF-8, UTF-16 or 8-bit decoder. The same FileEncoding is kept to encode serialized UTF-8 back
 * with encodeFromUtf8, after withDeclaredEncoding has restored the name that
 * withoutDeclaredEncoding took out before parsing. Decoding failures report line and column
 * through positionOf; encoding failures name the file being saved.
 */
#include "xml/encoding.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>

#include "system/charset.h"
#include "system/error.h"
#include "system/text.h"
#include "xml/messages.h"
#include "xml/tags.h"

namespace tts::xml {

namespace {

using charset::appendUtf8;
using charset::nextUtf8;
constexpr char32_t kInvalid = charset::kInvalid;

// The byte that stands for each character of an 8-bit encoding.
class ReverseTable {
 public:
  // Built once per encodeEightBit call; entries with kNoChar are skipped, so byteOf never returns
  // a byte that decodes to nothing.
  explicit ReverseTable(const ByteTable& table) {
    for (int b = 255; b >= 0; --b) {
      if (table[b] != kNoChar)
        bytes_.push_back({table[b], static_cast<uint8_t>(b)});
    }
    // Sorting the pairs orders them by character, then by byte, so when two bytes decode to the
    // same character, lower_bound with byte 0 finds the lower byte.
    std::sort(bytes_.begin(), bytes_.end());
  }
  // The byte, or -1 when the encoding lacks the character.
  int byteOf(char32_t cp) const {
    auto at = std::lower_bound(bytes_.begin(), bytes_.end(), std::pair<char32_t, uint8_t>{cp, 0});
    return at != bytes_.end() && at->first == cp ? at->second : -1;
  }

 private:
  std::vector<std::pair<char32_t, uint8_t>> bytes_;
};

bool startsWith(const std::vector<uint8_t>& bytes, std::initializer_list<uint8_t> prefix) {
  return bytes.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), bytes.begin());
}

bool isBlankByte(uint8_t c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The value of the encoding pseudo-attribute of an XML declaration at the start
// of ASCII-compatible bytes; empty when there is none.
std::string declaredEncoding(const std::vector<uint8_t>& bytes, size_t from) {
  // The declaration must be "<?xml" followed by a blank, so "<?xml-stylesheet" yields no encoding.
  static constexpr char kOpen[] = "<?xml";
  size_t i = from;
  for (const char* p = kOpen; *p; ++p, ++i) {
    if (i >= bytes.size() || bytes[i] != static_cast<uint8_t>(*p))
      return {};
  }
  if (i >= bytes.size() || !isBlankByte(bytes[i]))
    return {};
  // Only the first 1024 bytes after `from` are searched for the closing "?>"; a longer declaration
  // is cut there.
  const size_t limit = std::min(bytes.size(), from + 1024);
  std::string declaration;
  for (; i + 1 < limit && !(bytes[i] == '?' && bytes[i + 1] == '>'); ++i) {
    declaration += static_cast<char>(bytes[i]);
  }
  // The first "encoding" in the declaration is taken. For example, encoding = 'ISO-8859-1' gives
  // ISO-8859-1, because blanks around "=" are allowed and either quote is accepted.
  size_t at = declaration.find("encoding");
  if (at == std::string::npos)
    return {};
  size_t j = at + 8;
  auto skipBlanks = [&] {
    while (j < declaration.size() && isBlankByte(static_cast<uint8_t>(declaration[j])))
      ++j;
  };
  skipBlanks();
  if (j >= declaration.size() || declaration[j] != '=')
    return {};
  ++j;
  skipBlanks();
  if (j >= declaration.size() || (declaration[j] != '"' && declaration[j] != '\''))
    return {};
  char quote = declaration[j++];
  size_t end = declaration.find(quote, j);
  if (end == std::string::npos)
    return {};
  return declaration.substr(j, end - j);
}

std::string bytesNotValid(const FileEncoding& encoding) {
  return bytesNotValidReason(encoding.name);
}

std::string decodeUtf8(const std::vector<uint8_t>& bytes, const FileEncoding& encoding,
                       const std::string& path) {
  // A UTF-8 byte-order mark is dropped from the returned text; encodeFromUtf8 adds it back when
  // encoding.bom is set.
  size_t from = encoding.bom ? 3 : 0;
  std::string_view text(reinterpret_cast<const char*>(bytes.data()) + from, bytes.size() - from);
  size_t i = 0;
  while (i < text.size()) {
    // ASCII bytes are skipped one at a time; only non-ASCII lead bytes go through nextUtf8.
    if (static_cast<unsigned char>(text[i]) < 0x80) {
      ++i;
      continue;
    }
    size_t length = 0;
    if (nextUtf8(text, i, length) == kInvalid) {
      // The position is counted in the text without the mark, so the column counts characters, not
      // bytes.
      Position at = positionOf(text, i);
      throw Error(notValidMessage(path, bytesNotValid(encoding), at.line, at.column));
    }
    i += length;
  }
  return std::string(text);
}

std::string decodeUtf16(const std::vector<uint8_t>& bytes, const FileEncoding& encoding,
                        const std::string& path) {
  const bool little = encoding.encoding == Encoding::Utf16Le;
  std::string out;
  out.reserve(bytes.size() / 2);
  auto unitAt = [&](size_t i) -> char32_t {
    return little ? static_cast<char32_t>(bytes[i] | (bytes[i + 1] << 8))
                  : static_cast<char32_t>((bytes[i] << 8) | bytes[i + 1]);
  };
  auto fail = [&] {
    // The position is that of the end of the text decoded so far, that is, just after the last
    // good character.
    Position at = positionOf(out, out.size());
    throw Error(notValidMessage(path, bytesNotValid(encoding), at.line, at.column));
  };
  size_t i = encoding.bom ? 2 : 0;
  while (i < bytes.size()) {
    // An odd trailing byte cannot form a code unit.
    if (i + 1 >= bytes.size())
      fail();
    char32_t unit = unitAt(i);
    i += 2;
    // A low surrogate with no high surrogate before it is refused.
    if (unit >= 0xDC00 && unit <= 0xDFFF)
      fail();
    if (unit >= 0xD800 && unit <= 0xDBFF) {
      if (i + 1 >= bytes.size())
        fail();
      char32_t low = unitAt(i);
      if (low < 0xDC00 || low > 0xDFFF)
        fail();
      i += 2;
      // For example, D83D followed by DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
      unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
    }
    appendUtf8(out, unit);
  }
  return out;
}

std::string decodeEightBit(const std::vector<uint8_t>& bytes, const FileEncoding& encoding,
                           const std::string& path) {
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 8);
  for (uint8_t byte : bytes) {
    // Every byte maps through the table, ASCII included, so the table alone decides what is valid.
    char32_t cp = encoding.table[byte];
    if (cp == kInvalid) {
      Position at = positionOf(out, out.size());
      throw Error(notValidMessage(path, bytesNotValid(encoding), at.line, at.column));
    }
    appendUtf8(out, cp);
  }
  return out;
}

std::vector<uint8_t> encodeUtf16(std::string_view xml, const FileEncoding& encoding,
                                 const std::string& path) {
  const bool little = encoding.encoding == Encoding::Utf16Le;
  std::vector<uint8_t> out;
  out.reserve(xml.size() * 2 + 2);
  auto put = [&](char32_t unit) {
    auto hi = static_cast<uint8_t>(unit >> 8);
    auto lo = static_cast<uint8_t>(unit & 0xFF);
    out.push_back(little ? lo : hi);
    out.push_back(little ? hi : lo);
  };
  // A byte-order mark is always written, in the file's byte order, whether or not the file had
  // one.
  put(0xFEFF);
  size_t i = 0;
  while (i < xml.size()) {
    size_t length = 0;
    char32_t cp = nextUtf8(xml, i, length);
    if (cp == kInvalid)
      throw Error(notSavedMessage(path, notUtf8SaveReason()));
    // Characters above the 16-bit range are split into a surrogate pair; 0x1F600 becomes D83D
    // DE00.
    if (cp >= 0x10000) {
      put(0xD800 + ((cp - 0x10000) >> 10));
      put(0xDC00 + ((cp - 0x10000) & 0x3FF));
    } else {
      put(cp);
    }
    i += length;
  }
  return out;
}

std::vector<uint8_t> encodeEightBit(std::string_view xml, const FileEncoding& encoding,
                                    const std::string& path) {
  const ReverseTable table(encoding.table);
  std::vector<uint8_t> out;
  out.reserve(xml.size());
  // Encodes xml[from, to). A character the encoding lacks becomes a numeric
  // reference where the text can hold one (`referable`: character data and
  // attribute values); anywhere else no reference would stand for it.
  auto encode = [&](size_t from, size_t to, bool referable) {
    size_t i = from;
    while (i < to) {
      // A run of ASCII bytes is copied as it stands, with no table lookup.
      size_t ascii = i;
      while (ascii < to && static_cast<unsigned char>(xml[ascii]) < 0x80)
        ++ascii;
      out.insert(out.end(), xml.begin() + static_cast<std::ptrdiff_t>(i),
                 xml.begin() + static_cast<std::ptrdiff_t>(ascii));
      if (ascii == to)
        return;
      size_t length = 0;
      const char32_t cp = nextUtf8(xml, ascii, length);
      if (cp == kInvalid)
        throw Error(notSavedMessage(path, notUtf8SaveReason()));
      if (const int byte = table.byteOf(cp); byte >= 0) {
        out.push_back(static_cast<uint8_t>(byte));
      } else if (referable) {
        // The reference is decimal; for example, é (U+00E9) in an encoding that lacks it becomes
        // "&#233;".
        const std::string reference = "&#" + std::to_string(static_cast<uint32_t>(cp)) + ";";
        out.insert(out.end(), reference.begin(), reference.end());
      } else {
        throw Error(notSavedMessage(path, lackedInMarkupReason(cp, encoding.name)));
      }
      i = ascii + length;
    }
  };
  // `done` marks the end of the last tag, so the text between tags is encoded as character data,
  // where references are allowed.
  size_t done = 0;
  walkTags(xml, [&](const Tag& tag) {
    encode(done, tag.begin, true);
    if (tag.kind == TagKind::Start || tag.kind == TagKind::Empty) {
      // The quoted values of the tag can hold references; its names cannot.
      size_t from = tag.begin;
      char quote = 0;
      for (size_t i = tag.begin; i < tag.end; ++i) {
        const char c = xml[i];
        // A closing quote ends a value; the value is encoded as referable, and the quote itself
        // starts the next, non-referable segment.
        if (quote && c == quote) {
          encode(from, i, true);
          from = i;
          quote = 0;
        } else if (!quote && (c == '"' || c == '\'')) {
          // Everything up to and including an opening quote is the tag's names and "=", where a
          // reference cannot stand.
          encode(from, i + 1, false);
          from = i + 1;
          quote = c;
        }
      }
      // The rest of the tag is referable only when a quote is left open.
      encode(from, tag.end, quote != 0);
    } else {
      // Any other tag kind is encoded with no references allowed.
      encode(tag.begin, tag.end, false);
    }
    done = tag.end;
    return true;
  });
  // Text after the last tag is character data.
  encode(done, xml.size(), true);
  return out;
}

}  // namespace

FileEncoding detectEncoding(const std::vector<uint8_t>& bytes, const std::string& path) {
  if (startsWith(bytes, {0xEF, 0xBB, 0xBF}))
    return {Encoding::Utf8, true, "UTF-8"};
  if (startsWith(bytes, {0xFF, 0xFE}))
    return {Encoding::Utf16Le, true, "UTF-16"};
  if (startsWith(bytes, {0xFE, 0xFF}))
    return {Encoding::Utf16Be, true, "UTF-16"};
  // Without a mark, "<?" in UTF-16 shows the byte order: the nonzero byte comes first in
  // little-endian.
  if (startsWith(bytes, {0x3C, 0x00, 0x3F, 0x00}))
    return {Encoding::Utf16Le, false, "UTF-16"};
  if (startsWith(bytes, {0x00, 0x3C, 0x00, 0x3F}))
    return {Encoding::Utf16Be, false, "UTF-16"};

  std::string declared = declaredEncoding(bytes, 0);
  // With no declaration, or a declaration that names no encoding, the default FileEncoding is
  // returned.
  if (declared.empty())
    return {};
  const std::string key = lowerAscii(declared);
  if (key == "utf-8" || key == "utf8")
    return {Encoding::Utf8, false, declared, true};
  // These are prefix tests. The bytes reached here are ASCII-compatible, so a declared UTF-16 or
  // UCS-2 cannot match them.
  if (key.rfind("utf-16", 0) == 0 || key.rfind("ucs-2", 0) == 0) {
    throw Error(notValidMessage(path, encodingNotFollowedReason(declared)));
  }
  // The last field marks the name as declared, so withDeclaredEncoding writes it back on save.
  FileEncoding found{Encoding::EightBit, false, declared, true};
  if (!eightBitTable(declared, found.table)) {
    throw Error(notValidMessage(path, encodingUnknownReason(declared)));
  }
  return found;
}

std::string decodeToUtf8(const std::vector<uint8_t>& bytes, const FileEncoding& encoding,
                         const std::string& path) {
  switch (encoding.encoding) {
    case Encoding::Utf8:
      return decodeUtf8(bytes, encoding, path);
    case Encoding::Utf16Le:
    case Encoding::Utf16Be:
      return decodeUtf16(bytes, encoding, path);
    // Encoding::EightBit is handled here, through its table.
    default:
      return decodeEightBit(bytes, encoding, path);
  }
}

std::vector<uint8_t> encodeFromUtf8(std::string_view xml, const FileEncoding& encoding,
                                    const std::string& path) {
  if (encoding.encoding == Encoding::EightBit)
    return encodeEightBit(xml, encoding, path);
  if (encoding.encoding != Encoding::Utf8)
    return encodeUtf16(xml, encoding, path);
  // UTF-8 output is the serialized text copied unchanged, with no validation, plus the mark when
  // the file had one.
  std::vector<uint8_t> out;
  out.reserve(xml.size() + 3);
  if (encoding.bom)
    out.insert(out.end(), {0xEF, 0xBB, 0xBF});
  out.insert(out.end(), xml.begin(), xml.end());
  return out;
}

std::string withDeclaredEncoding(std::string xml, const FileEncoding& encoding) {
  // A file whose declaration named no encoding is written back without a name.
  if (!encoding.declared)
    return xml;
  const std::string attribute = " encoding=\"" + encoding.name + "\"";
  if (xml.rfind("<?xml", 0) != 0)
    return "<?xml version=\"1.0\"" + attribute + "?>\r\n" + xml;
  const size_t end = xml.find("?>");
  if (end == std::string::npos)
    return xml;
  // A declaration that already names an encoding is left alone.
  if (xml.substr(0, end).find("encoding") != std::string::npos)
    return xml;
  // The encoding follows the version, whose value ends at its second quote.
  size_t at = 5;
  const size_t version = xml.find("version", 5);
  if (version < end) {
    const size_t open = xml.find_first_of("\"'", version);
    const size_t close = open < end ? xml.find(xml[open], open + 1) : std::string::npos;
    if (close < end)
      at = close + 1;
  }
  xml.insert(at, attribute);
  return xml;
}

std::string withoutDeclaredEncoding(std::string xml) {
  if (xml.rfind("<?xml", 0) != 0)
    return xml;
  const size_t end = xml.find("?>");
  const size_t at = xml.find("encoding", 5);
  if (end == std::string::npos || at >= end)
    return xml;
  // The blanks before the name, the name, "=", and the quoted value.
  size_t from = at;
  // The blanks are taken back no further than the end of "<?xml". For example, <?xml version="1.0"
  // encoding="UTF-16"?> becomes <?xml version="1.0"?>.
  while (from > 5 && (xml[from - 1] == ' ' || xml[from - 1] == '\t' || xml[from - 1] == '\r' ||
                      xml[from - 1] == '\n'))
    --from;
  const size_t open = xml.find_first_of("\"'", at);
  const size_t close = open < end ? xml.find(xml[open], open + 1) : std::string::npos;
  // An unquoted or unclosed value leaves the text unchanged.
  if (close == std::string::npos || close >= end)
    return xml;
  xml.erase(from, close + 1 - from);
  return xml;
}

Position positionOf(std::string_view utf8, size_t offset) {
  // An offset past the end is clamped to the end of the text.
  offset = std::min(offset, utf8.size());
  Position at{1, 1};
  for (size_t i = 0; i < offset; ++i) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    if (c == '\n') {
      ++at.line;
      at.column = 1;
    } else if ((c & 0xC0) != 0x80) {
      ++at.column;
    }
  }
  return at;
}

}  // namespace tts::xml
