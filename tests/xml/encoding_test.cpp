// A file's encoding as the system reads and writes it without a parser: what
// the byte-order mark and the declaration say, the bytes decoded to UTF-8,
// and serialized XML encoded back, where a character the encoding lacks
// becomes a character reference in text and attribute values and stops the
// save anywhere else (a name, a comment, a CDATA section, an instruction, the
// document type). The same cases hold on both systems.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/testing.h"
#include "xml/encoding.h"

namespace tts::xml {
namespace {

// The file name passed to every detect, decode and encode call, and the one each expected error
// message quotes as 'escuela.xml'.
const char kPath[] = "escuela.xml";

// Copies every char of the string into bytes, so the embedded zero bytes of the UTF-16 cases,
// built with explicit lengths, are kept.
std::vector<uint8_t> bytesOf(const std::string& text) {
  return {text.begin(), text.end()};
}

// The inverse of bytesOf, so an encoded result can be compared with a string literal and printed
// when it differs.
std::string textOf(const std::vector<uint8_t>& bytes) {
  return {bytes.begin(), bytes.end()};
}

// One expected result of detectEncoding: the encoding, whether a byte-order mark was seen, the
// name reported, and whether that name came from a declaration.
struct DetectCase {
  const char* label;
  std::string bytes;
  Encoding encoding;
  bool bom;
  const char* name;
  bool declared;
};

// Without a declared encoding the name is a default, "UTF-8" or "UTF-16", while a declared name
// keeps its own spelling ("utf-8" stays lowercase). Unmarked UTF-16 is told by which side of '<'
// the zero byte falls on. ISO-8859-1 and windows-1252 both give EightBit and differ only in name.
const DetectCase kDetected[] = {
    {"Nothing", "<R/>", Encoding::Utf8, false, "UTF-8", false},
    {"DeclarationWithoutEncoding", "<?xml version=\"1.0\"?><R/>", Encoding::Utf8, false, "UTF-8",
     false},
    {"Utf8Mark", "\xEF\xBB\xBF<R/>", Encoding::Utf8, true, "UTF-8", false},
    {"Utf8Declared", "<?xml version='1.0' encoding='utf-8'?><R/>", Encoding::Utf8, false, "utf-8",
     true},
    {"Utf16LeMark", std::string("\xFF\xFE<\0R\0/\0>\0", 10), Encoding::Utf16Le, true, "UTF-16",
     false},
    {"Utf16BeMark", std::string("\xFE\xFF\0<\0R\0/\0>", 10), Encoding::Utf16Be, true, "UTF-16",
     false},
    {"Utf16LeWithoutMark", std::string("<\0?\0x\0m\0l\0", 10), Encoding::Utf16Le, false, "UTF-16",
     false},
    {"Utf16BeWithoutMark", std::string("\0<\0?\0x\0m\0l", 10), Encoding::Utf16Be, false, "UTF-16",
     false},
    {"Latin1Declared", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><R/>", Encoding::EightBit,
     false, "ISO-8859-1", true},
    {"Windows1252Declared", "<?xml version=\"1.0\" encoding=\"windows-1252\"?><R/>",
     Encoding::EightBit, false, "windows-1252", true},
};

TEST(Encoding, DetectsWhatTheMarkAndTheDeclarationSay) {
  for (const DetectCase& c : kDetected) {
    SCOPED_TRACE(c.label);
    const FileEncoding found = detectEncoding(bytesOf(c.bytes), kPath);
    EXPECT_EQ(found.encoding, c.encoding);
    EXPECT_EQ(found.bom, c.bom);
    EXPECT_EQ(found.name, c.name);
    EXPECT_EQ(found.declared, c.declared);
  }
}

// A declaration is refused in two ways: when the bytes are not written in the encoding it names
// (single-byte text declaring UTF-16), and when the name is not one the system can read.
TEST(Encoding, RefusesADeclarationItCannotFollow) {
  EXPECT_THROW_MSG(
      detectEncoding(bytesOf("<?xml version=\"1.0\" encoding=\"UTF-16\"?><R/>"), kPath),
      "El archivo 'escuela.xml' no es un documento XML válido: declara la "
      "codificación 'UTF-16' pero no está escrito en ella");
  EXPECT_THROW_MSG(
      detectEncoding(bytesOf("<?xml version=\"1.0\" encoding=\"EBCDIC-XY\"?><R/>"), kPath),
      "El archivo 'escuela.xml' no es un documento XML válido: declara la codificación "
      "'EBCDIC-XY', que el sistema no sabe leer");
}

TEST(Encoding, DecodesEachEncodingToUtf8) {
  const std::string latin1 =
      "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><R a=\"\xF1\">\xE1</R>";
  // Each Latin-1 byte above ASCII becomes two UTF-8 bytes (0xF1 ñ becomes C3 B1, 0xE1 á becomes C3
  // A1), and the declaration is copied through unchanged.
  EXPECT_EQ(decodeToUtf8(bytesOf(latin1), detectEncoding(bytesOf(latin1), kPath), kPath),
            "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><R a=\"\xC3\xB1\">\xC3\xA1</R>");
  const std::string windows = "<?xml version=\"1.0\" encoding=\"windows-1252\"?><R>\x80</R>";
  // In windows-1252 byte 0x80 is the euro sign U+20AC, which takes three bytes in UTF-8.
  EXPECT_EQ(decodeToUtf8(bytesOf(windows), detectEncoding(bytesOf(windows), kPath), kPath),
            "<?xml version=\"1.0\" encoding=\"windows-1252\"?><R>\xE2\x82\xAC</R>");
  const std::string utf16 = std::string("\xFF\xFE<\0R\0>\0\xF1\0<\0/\0R\0>\0", 18);
  // The 18 bytes are a little-endian mark and eight two-byte units. The mark is dropped, and unit
  // F1 00 (U+00F1) becomes C3 B1.
  EXPECT_EQ(decodeToUtf8(bytesOf(utf16), detectEncoding(bytesOf(utf16), kPath), kPath),
            "<R>\xC3\xB1</R>");
  const std::string marked = "\xEF\xBB\xBF<R>\xC3\xB1</R>";
  // A UTF-8 mark is stripped, and the bytes after it pass through as they are.
  EXPECT_EQ(decodeToUtf8(bytesOf(marked), detectEncoding(bytesOf(marked), kPath), kPath),
            "<R>\xC3\xB1</R>");
}

TEST(Encoding, DecodingSaysWhereTheBytesStopFittingTheEncoding) {
  const std::string broken = "<R>\n  <A>\xC3</A>\n</R>";
  EXPECT_THROW_MSG(
      decodeToUtf8(bytesOf(broken), detectEncoding(bytesOf(broken), kPath), kPath),
      "El archivo 'escuela.xml' no es un documento XML válido: contiene bytes que no son texto "
      "válido en la codificación UTF-8 (línea 2, columna 6)");
}

// A declared ISO-8859-1 file, the target of every encoding case below. It is built through
// detectEncoding, so its name is the "ISO-8859-1" the refusal message quotes.
FileEncoding latin1() {
  return detectEncoding(bytesOf("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"), kPath);
}

struct EncodeCase {
  const char* label;
  std::string xml;       // serialized, in UTF-8
  std::string expected;  // the file's bytes in ISO-8859-1
};

// "Ł" (U+0141) is not in ISO-8859-1; "ñ" is.
const EncodeCase kEncoded[] = {
    {"Fits", "<R a=\"\xC3\xB1\">\xC3\xB1</R>", "<R a=\"\xF1\">\xF1</R>"},
    {"LackedInText",
     "<R>\xC5\x81\xC3\xB3"
     "d\xC5\xBA</R>",
     "<R>&#321;\xF3"
     "d&#378;</R>"},
    {"LackedInAttribute", "<R a=\"\xC5\x81\" b='\xC5\x81'/>", "<R a=\"&#321;\" b='&#321;'/>"},
    {"LackedAfterMarkup",
     "<!-- c --><?p x?><![CDATA[\xC3\xB1]]><!DOCTYPE R [<!ELEMENT R ANY>]><R>\xC5\x81</R>",
     "<!-- c --><?p x?><![CDATA[\xF1]]><!DOCTYPE R [<!ELEMENT R ANY>]><R>&#321;</R>"},
    {"QuotedGreaterThan", "<R a=\"x>\xC5\x81\">\xC5\x81</R>", "<R a=\"x>&#321;\">&#321;</R>"},
    {"Astral", "<R>\xF0\x9F\x98\x80</R>", "<R>&#128512;</R>"},
};

// References are decimal code points: Ł U+0141 gives &#321;, ź U+017A gives &#378;, and U+1F600
// gives a single &#128512;. After comments, instructions, CDATA, a document type, or a '>' inside
// a quoted value, a lacked character still counts as text or value.
TEST(Encoding, EncodesALackedCharacterAsAReferenceInTextAndValues) {
  for (const EncodeCase& c : kEncoded) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(textOf(encodeFromUtf8(c.xml, latin1(), kPath)), c.expected);
  }
}

struct RefusedCase {
  const char* label;
  std::string xml;
};

// Each case puts Ł where a reference can't stand. The message gives U+0141 in hex, while
// references in text use decimal.
const RefusedCase kRefused[] = {
    {"ElementName", "<R\xC5\x81/>"},
    {"EndTagName", "<R></R\xC5\x81>"},
    {"AttributeName", "<R a\xC5\x81=\"1\"/>"},
    {"Comment", "<R><!-- \xC5\x81 --></R>"},
    {"Cdata", "<R><![CDATA[\xC5\x81]]></R>"},
    {"Instruction", "<?p \xC5\x81?><R/>"},
    {"DocumentType", "<!DOCTYPE R [<!ELEMENT R (#PCDATA)> <!-- \xC5\x81 -->]><R/>"},
};

TEST(Encoding, StopsTheSaveOnALackedCharacterOutsideTextAndValues) {
  for (const RefusedCase& c : kRefused) {
    SCOPED_TRACE(c.label);
    EXPECT_THROW_MSG(encodeFromUtf8(c.xml, latin1(), kPath),
                     "No se puede guardar el archivo 'escuela.xml': el carácter U+0141 de un "
                     "nombre o una marca no existe en la codificación ISO-8859-1");
  }
}

// The test sets only the encoding, yet the UTF-16 output still starts with its mark.
TEST(Encoding, EncodesUnicodeWithTheMarksTheFileNeeds) {
  FileEncoding utf16le;
  utf16le.encoding = Encoding::Utf16Le;
  EXPECT_EQ(textOf(encodeFromUtf8("<R>\xC3\xB1</R>", utf16le, kPath)),
            std::string("\xFF\xFE<\0R\0>\0\xF1\0<\0/\0R\0>\0", 18));
  FileEncoding utf16be;
  utf16be.encoding = Encoding::Utf16Be;
  // U+1F600 becomes the surrogate pair D83D DE00, each unit written high byte first.
  EXPECT_EQ(textOf(encodeFromUtf8("<R>\xF0\x9F\x98\x80</R>", utf16be, kPath)),
            std::string("\xFE\xFF\0<\0R\0>\xD8\x3D\xDE\x00\0<\0/\0R\0>", 20));
  FileEncoding marked;
  // For UTF-8, bom decides whether EF BB BF is written; a default FileEncoding writes the text
  // unchanged.
  marked.bom = true;
  EXPECT_EQ(textOf(encodeFromUtf8("<R/>", marked, kPath)), "\xEF\xBB\xBF<R/>");
  EXPECT_EQ(textOf(encodeFromUtf8("<R/>", FileEncoding{}, kPath)), "<R/>");
}

// A lead byte 0xC3 with no continuation byte is refused with a message of its own, not the one for
// a lacked character.
TEST(Encoding, RefusesToSaveTextThatIsNotUtf8) {
  EXPECT_THROW_MSG(encodeFromUtf8("<R>\xC3</R>", latin1(), kPath),
                   "No se puede guardar el archivo 'escuela.xml': contiene texto que no es UTF-8 "
                   "válido");
}

}  // namespace
}  // namespace tts::xml
