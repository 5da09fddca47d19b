/*
 * Reads a dBase table's layout (version family, code page, fields with offsets and widths, record
 * length and count) from its header, throwing Error with a damage message at the first
 * inconsistency, and builds the layout and header bytes of a new table from field definitions.
 * parseHeader walks the descriptors after the fixed header, or after the level-7 driver name,
 * checks each type letter against the family and each binary width against its encoding, and gives
 * the fields consecutive offsets after the flag byte. parseTable adds, for a whole file in memory,
 * the cut at an early end marker. layoutFor and headerBytes write only level III+ descriptors in
 * Windows-1252, and stampHeader rewrites just the date and the record count.
 */
#include "dbase/layout.h"

#include <ctime>

#include "dbase/bytes.h"
#include "dbase/messages.h"
#include "system/error.h"

namespace tts::dbase {

namespace {

// The three families of files we read. They share the fixed header; they
// differ in the descriptors (level 7) and in some type letters (Visual FoxPro).
enum class Family { Dbase, Level7, VisualFox };

// Three version bytes select Visual FoxPro; the other versions are sorted by their low three bits,
// so 0x04 (low bits 4) is level 7; false leaves `family` unchanged.
bool familyOf(uint8_t version, Family& family) {
  if (version == 0x30 || version == 0x31 || version == 0x32) {
    family = Family::VisualFox;
    return true;
  }
  if (version == 0xF5 || (version & 0x07) == 3) {  // III+, IV, 5, FoxPro 2, with or without memo
    family = Family::Dbase;
    return true;
  }
  if ((version & 0x07) == 4) {
    family = Family::Level7;
    return true;
  }
  return false;
}

// The return value says whether the letter is allowed in this family, even when `encoding` has
// already been set: 'Y' in a Dbase table sets FoxCurrency but returns false, and the caller then
// fails. 'B' means a Fox double or a skipped field, depending on the family.
bool encodingOf(char type, Family family, Encoding& encoding) {
  const bool fox = family == Family::VisualFox;
  switch (type) {
    case 'C':
      encoding = Encoding::Text;
      return true;
    case 'N':
    case 'F':
      encoding = Encoding::Digits;
      return true;
    case 'L':
      encoding = Encoding::Logical;
      return true;
    case 'D':
      encoding = Encoding::Date;
      return true;
    case 'I':
      encoding = fox ? Encoding::FoxInteger : Encoding::Long;
      return true;
    case '+':
      encoding = Encoding::Long;
      return !fox;
    case 'O':
      encoding = Encoding::Double;
      return !fox;
    case '@':
      encoding = Encoding::Timestamp;
      return !fox;
    case 'B':
      encoding = fox ? Encoding::FoxDouble : Encoding::Skipped;
      return true;
    case 'Y':
      encoding = Encoding::FoxCurrency;
      return fox;
    case 'T':
      encoding = Encoding::FoxDateTime;
      return fox;
    case 'M':
    case 'G':
      encoding = Encoding::Skipped;
      return true;
    case 'P':
    case 'W':
    case '0':
      encoding = Encoding::Skipped;
      return fox;
    default:
      return false;
  }
}

// Width a binary field must have; 0 when any width is sound.
int fixedWidth(Encoding encoding) {
  // Text, Digits, Logical and Skipped fields fall to 0: their width comes from the descriptor
  // alone.
  switch (encoding) {
    case Encoding::Long:
    case Encoding::FoxInteger:
      return 4;
    case Encoding::Date:
    case Encoding::Double:
    case Encoding::Timestamp:
    case Encoding::FoxDouble:
    case Encoding::FoxCurrency:
    case Encoding::FoxDateTime:
      return 8;
    default:
      return 0;
  }
}

// Stops at the first NUL or after `size` bytes, then trims trailing blanks, so "ABC\0junk" gives
// "ABC".
std::string nameAt(const uint8_t* p, size_t size) {
  size_t n = 0;
  while (n < size && p[n] != 0)
    ++n;
  while (n > 0 && p[n - 1] == ' ')
    --n;
  return std::string(reinterpret_cast<const char*>(p), n);
}

// One to ten ASCII letters, digits or underscores, in any order: a name that starts with a digit
// passes.
bool validName(const std::string& name) {
  if (name.empty() || name.size() > kMaxFieldName)
    return false;
  for (char c : name) {
    bool ok =
        (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    if (!ok)
      return false;
  }
  return true;
}

// Only ASCII a to z change; every other byte is kept.
std::string upperAscii(const std::string& text) {
  std::string out = text;
  for (char& c : out) {
    if (c >= 'a' && c <= 'z')
      c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

}  // namespace

// Reads up to headerLength bytes of `head`, so `head` must hold the whole header; the size checks
// use `fileSize`, not head.size().
Layout parseHeader(std::span<const uint8_t> head, uint64_t fileSize, const std::string& name) {
  // fail always throws, so no step after a failed check runs.
  auto fail = [&](const std::string& what) -> void { throw Error(messages::damaged(name, what)); };
  const uint64_t size = fileSize;
  const uint8_t* b = head.data();
  // The header must be present before any of its numbers are read.
  if (size < kHeaderSize) {
    fail(messages::damage::shorterThanHeader(size, kHeaderSize));
  }

  Layout layout;
  layout.version = b[header::kVersion];
  Family family = Family::Dbase;
  if (!familyOf(layout.version, family)) {
    fail(messages::damage::unknownVersion(layout.version));
  }
  uint32_t declaredCount = le32(b + header::kRecordCount);
  layout.headerLength = le16(b + header::kHeaderLength);
  layout.recordLength = le16(b + header::kRecordLength);
  if (layout.headerLength > size) {
    fail(messages::damage::headerPastEnd(layout.headerLength, size));
  }

  const bool level7 = family == Family::Level7;
  // Level-7 descriptors start after the driver name and take 48 bytes each; the others follow the
  // 32-byte header directly and take 32 bytes each.
  size_t position = level7 ? kLevel7Descriptors : kHeaderSize;
  const size_t descriptorSize = level7 ? kLevel7DescriptorSize : kDescriptorSize;
  if (level7) {
    if (layout.headerLength < kLevel7Descriptors) {
      fail(messages::damage::shortLevel7Header(layout.headerLength, kLevel7Descriptors));
    }
    std::string driver = nameAt(b + kLevel7DriverName, kLevel7DriverNameSize);
    // A non-empty driver name wins over the driver byte; the code page counts as declared when
    // there is a name or a nonzero byte, so a zero byte and no name leave it undeclared.
    layout.codePage =
        driver.empty() ? codePageOfDriverByte(b[header::kDriver]) : codePageOfDriverName(driver);
    layout.codePageDeclared = !driver.empty() || b[header::kDriver] != 0;
  } else {
    layout.codePage = codePageOfDriverByte(b[header::kDriver]);
    layout.codePageDeclared = b[header::kDriver] != 0;
  }

  // Each field's offset is 1 plus the widths of the fields before it.
  uint32_t offset = 1;  // after the record's flag byte
  for (;;) {
    // The end-of-descriptors mark must lie inside the header; reaching headerLength first means
    // the header is damaged.
    if (position >= layout.headerLength) {
      fail(messages::damage::noDescriptorEnd(layout.headerLength));
    }
    if (b[position] == kDescriptorEnd)
      break;
    // A descriptor that would run past headerLength fails before any of its bytes are read.
    if (position + descriptorSize > layout.headerLength) {
      fail(messages::damage::headerShorterThanDescriptors(layout.headerLength));
    }
    const uint8_t* d = b + position;
    Field field;
    if (level7) {
      field.info.name = nameAt(d, level7::kNameSize);
      field.info.type = static_cast<char>(d[level7::kType]);
      field.info.width = d[level7::kWidth];
      field.info.decimals = d[level7::kDecimals];
    } else {
      field.info.name = nameAt(d + descriptor::kName, descriptor::kNameSize);
      field.info.type = static_cast<char>(d[descriptor::kType]);
      field.info.width = d[descriptor::kWidth];
      field.info.decimals = d[descriptor::kDecimals];
    }
    const std::string label = messages::damage::field(layout.fields.size() + 1, field.info.name);
    if (!encodingOf(field.info.type, family, field.encoding)) {
      fail(messages::damage::unknownType(label, static_cast<uint8_t>(field.info.type)));
    }
    // Example: width byte 16 and decimals byte 1 give a text field of 16 + 256 = 272 bytes.
    // Level-7 descriptors and other types keep their decimals.
    if (field.encoding == Encoding::Text && !level7 && field.info.decimals != 0) {
      // Clipper and FoxPro keep the high byte of a long text's width there.
      field.info.width += 256 * field.info.decimals;
      field.info.decimals = 0;
    }
    // Checked after the widening above, so a text field with width byte 0 and high byte 1 is read
    // as 256 bytes and passes.
    if (field.info.width == 0)
      fail(messages::damage::zeroWidth(label));
    int fixed = fixedWidth(field.encoding);
    // A 'D' field whose descriptor says 6 bytes fails here, since a date must take 8.
    if (fixed != 0 && field.info.width != fixed) {
      fail(messages::damage::wrongWidth(label, field.info.type,
                                        static_cast<uint64_t>(field.info.width),
                                        static_cast<uint64_t>(fixed)));
    }
    field.offset = offset;
    offset += static_cast<uint32_t>(field.info.width);
    layout.fields.push_back(std::move(field));
    position += descriptorSize;
  }

  // The widths plus the flag byte must equal the stored record length: fields of 10 and 5 bytes
  // need 16. Because the offset starts at 1, this also guarantees a nonzero record length for the
  // division below.
  if (offset != layout.recordLength) {
    fail(messages::damage::wrongRecordLength(layout.recordLength, offset));
  }
  // Only whole records count, and the subtraction cannot underflow since headerLength <= size was
  // checked: with 1000 bytes, a 200-byte header and 30-byte records, 800 / 30 gives 26 available
  // records.
  const uint64_t available = (size - layout.headerLength) / layout.recordLength;
  if (declaredCount > available) {
    fail(messages::damage::fewerRecords(declaredCount, available));
  }
  layout.recordCount = declaredCount;
  return layout;
}

Layout parseTable(std::span<const uint8_t> bytes, const std::string& name) {
  // `bytes` must be the whole file; since recordCount never exceeds the records available, each
  // record's first byte read below lies inside it.
  Layout layout = parseHeader(bytes, bytes.size(), name);
  // Some writers end the data early with the end marker on a record boundary.
  for (uint32_t i = 0; i < layout.recordCount; ++i) {
    // A record whose flag byte is the end marker ends the data there; the declared count is cut to
    // the records before it.
    if (bytes[layout.headerLength + static_cast<size_t>(i) * layout.recordLength] == kEndOfData) {
      layout.recordCount = i;
      break;
    }
  }
  return layout;
}

// Throws Error for no fields, a bad or repeated name or a string size outside 1 to 254; integers
// and floats get the engine's fixed N widths.
Layout layoutFor(const std::vector<FieldDef>& defs, const std::string& name) {
  auto fail = [&](const std::string& what) -> void {
    throw Error(messages::cannotCreate(name, what));
  };
  if (defs.empty())
    fail(messages::creation::noFields());
  Layout layout;
  layout.version = kOurVersion;
  layout.codePage = CodePage::Ansi1252;
  // 32 header bytes, 32 per descriptor and one end mark: three fields give 129.
  layout.headerLength = static_cast<uint32_t>(kHeaderSize + kDescriptorSize * defs.size() + 1);
  uint32_t offset = 1;
  for (const FieldDef& def : defs) {
    if (!validName(def.name)) {
      fail(messages::creation::badFieldName(def.name, kMaxFieldName));
    }
    Field field;
    field.info.name = upperAscii(def.name);
    // Names are compared after upper-casing, so "Name" and "NAME" collide.
    for (const Field& other : layout.fields) {
      if (other.info.name == field.info.name)
        fail(messages::creation::repeatedField(def.name));
    }
    switch (def.type) {
      case FieldType::String:
        if (def.size < 1 || def.size > kMaxStringSize) {
          fail(messages::creation::badFieldSize(def.name, def.size, kMaxStringSize));
        }
        field.info.type = 'C';
        field.info.width = def.size;
        field.encoding = Encoding::Text;
        break;
      case FieldType::Integer:
        field.info.type = 'N';
        field.info.width = kIntegerWidth;
        field.encoding = Encoding::Digits;
        break;
      case FieldType::Boolean:
        field.info.type = 'L';
        field.info.width = 1;
        field.encoding = Encoding::Logical;
        break;
      case FieldType::Float:
        field.info.type = 'N';
        field.info.width = kFloatWidth;
        field.info.decimals = kFloatDecimals;
        field.encoding = Encoding::Digits;
        break;
    }
    field.offset = offset;
    offset += static_cast<uint32_t>(field.info.width);
    layout.fields.push_back(std::move(field));
  }
  // The record length is stored in 16 bits, so a larger sum of widths cannot be written.
  if (offset > 0xFFFF)
    fail(messages::creation::recordTooLong());
  layout.recordLength = offset;
  return layout;
}

HeaderDate today() {
  std::time_t now = std::time(nullptr);
  // When localtime fails, the date keeps HeaderDate's own field values.
  const std::tm* local = std::localtime(&now);
  HeaderDate date;
  if (local) {
    // tm_year already counts years from 1900, as the header's year byte does; tm_mon counts months
    // from 0, hence the + 1 below.
    date.year = static_cast<uint8_t>(local->tm_year);
    date.month = static_cast<uint8_t>(local->tm_mon + 1);
    date.day = static_cast<uint8_t>(local->tm_mday);
  }
  return date;
}

// Sized by the same count as layoutFor's headerLength, and the length it stores is that size;
// names longer than ten characters are cut, and every byte not written stays 0, which NUL-pads the
// names.
std::vector<uint8_t> headerBytes(const Layout& layout, uint32_t recordCount, HeaderDate date) {
  std::vector<uint8_t> bytes(kHeaderSize + kDescriptorSize * layout.fields.size() + 1, 0);
  bytes[header::kVersion] = layout.version;
  stampHeader(bytes.data(), recordCount, date);
  putLe16(bytes.data() + header::kHeaderLength, static_cast<uint32_t>(bytes.size()));
  putLe16(bytes.data() + header::kRecordLength, layout.recordLength);
  bytes[header::kProductionIndex] = 0;  // no production index: the engine would look for the .MDX
  bytes[header::kDriver] = kOurDriver;
  uint8_t* d = bytes.data() + kHeaderSize;
  for (const Field& field : layout.fields) {
    for (size_t i = 0; i < field.info.name.size() && i < kMaxFieldName; ++i) {
      d[descriptor::kName + i] = static_cast<uint8_t>(field.info.name[i]);
    }
    d[descriptor::kType] = static_cast<uint8_t>(field.info.type);
    // One byte of width: widths of up to 255 are kept in full.
    d[descriptor::kWidth] = static_cast<uint8_t>(field.info.width);
    d[descriptor::kDecimals] = static_cast<uint8_t>(field.info.decimals);
    d += kDescriptorSize;
  }
  *d = kDescriptorEnd;
  return bytes;
}

// Writes only the date and the 32-bit record count, the bytes that header::kStamped covers.
void stampHeader(uint8_t* bytes, uint32_t recordCount, HeaderDate date) {
  bytes[header::kYear] = date.year;
  bytes[header::kMonth] = date.month;
  bytes[header::kDay] = date.day;
  putLe32(bytes + header::kRecordCount, recordCount);
}

}  // namespace tts::dbase
