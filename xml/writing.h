// For a writer that serializes XML or HTML text on its own, as the result
// writer, the transfer report and the test kit do: the one markup escaper, the
// characters XML 1.0 can hold, and a file's encoding with the encoder into it.
//
// The escaper works on any 8-bit text (ANSI or UTF-8) byte by byte and throws
// nothing but the allocator. detectEncoding and encodeFromUtf8 throw
// tts::Error naming the file.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tts::xml {

// Which characters become references.
enum class Escape {
  // & < > " ' as &amp; &lt; &gt; &quot; &#39;: HTML, and what is written into
  // a document of our own as text or attribute value.
  Markup,
  // Character data as the document's save writes it: & < > and a carriage
  // return (&#13;), which a parser would otherwise turn into a line feed.
  SavedText,
  // An attribute value as the document's save writes it: also the quote and
  // the tab and line feed that its value would otherwise lose to
  // normalisation.
  SavedAttribute,
};

// Appends `text` with the characters `how` names written as references.
void appendEscaped(std::string& out, std::string_view text, Escape how = Escape::Markup);

// The most bytes one byte of text takes escaped ("&quot;").
inline constexpr size_t kEscapedMax = 6;

// Writes `text` as appendEscaped does into `out`, which has room for
// kEscapedMax bytes per byte of text, and returns the end of what it wrote.
// With `plainAsciiOnly`, returns null instead at the first byte that is not
// ASCII XML can hold (above 0x7F, or a control other than tab, line feed and
// carriage return): the caller converts the text and writes it again. Codes
// and numbers, most of what the result document holds, are checked and
// escaped in that one pass.
char* writeEscaped(char* out, std::string_view text, Escape how, bool plainAsciiOnly);

// `text` with the characters `how` names written as references.
std::string escaped(std::string_view text, Escape how = Escape::Markup);

// UTF-8 text without the characters XML 1.0 cannot hold; adds their number to
// `omitted`. Bytes that are not valid UTF-8 are left for the caller's encoder.
std::string withoutNonXmlChars(std::string_view utf8, size_t& omitted);

enum class Encoding { Utf8, Utf16Le, Utf16Be, EightBit };

// Unicode of each byte of an 8-bit encoding; kNoChar where the byte stands
// for nothing.
using ByteTable = std::array<char32_t, 256>;
constexpr char32_t kNoChar = 0xFFFFFFFF;

// A file's encoding as its byte-order mark and XML declaration give it.
struct FileEncoding {
  Encoding encoding = Encoding::Utf8;
  bool bom = false;            // the file starts with a byte-order mark
  std::string name = "UTF-8";  // as the declaration writes it
  bool declared = false;       // the XML declaration names the encoding
  ByteTable table{};           // for EightBit
};

// The encoding of a file's bytes. Throws Error naming the file when the
// declaration names an encoding the system does not handle.
FileEncoding detectEncoding(const std::vector<uint8_t>& bytes, const std::string& path);

// Serialized XML in UTF-8 as the bytes of the file's encoding (with a
// byte-order mark when the file had one; always for UTF-16). In an 8-bit
// encoding, a character it lacks becomes a numeric character reference in text
// and attribute values; one in a name, comment, CDATA section, processing
// instruction or document type throws Error naming the file (text loaded from
// such a file always fits it; only new names and text can fall outside).
std::vector<uint8_t> encodeFromUtf8(std::string_view xml, const FileEncoding& encoding,
                                    const std::string& path);

}  // namespace tts::xml
