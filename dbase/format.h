// The dBase format's facts, each named once: sizes, marks, the places of the
// header's numbers and of a field descriptor's parts, and the choices our
// writer makes. The reader, the writer and the tests' byte builders all use
// these names. All numbers of the header are little-endian (bytes.h).
#pragma once

#include <cstddef>
#include <cstdint>

namespace tts::dbase {

inline constexpr size_t kHeaderSize = 32;         // fixed header of every level
inline constexpr size_t kDescriptorSize = 32;     // field descriptor, levels III+ to 5
inline constexpr size_t kLevel7Descriptors = 68;  // first descriptor at level 7
inline constexpr size_t kLevel7DescriptorSize = 48;
inline constexpr size_t kLevel7DriverName = 32;  // language-driver name, bytes 32-63
inline constexpr size_t kLevel7DriverNameSize = 32;
inline constexpr uint8_t kDescriptorEnd = 0x0D;  // ends the field descriptors
inline constexpr uint8_t kEndOfData = 0x1A;      // follows the last record
inline constexpr uint8_t kLiveRecord = ' ';      // record flag byte
inline constexpr uint8_t kDeletedRecord = '*';
inline constexpr size_t kMaxFieldName = 10;   // characters of a name, levels III+ to 5
inline constexpr uint8_t kOurVersion = 0x03;  // dBase III+/IV, no memo file
inline constexpr uint8_t kOurDriver = 0x58;   // DBWINWE0: Windows-1252, read as such by all
inline constexpr int kIntegerWidth = 11;      // the engine's integer: N 11.0
inline constexpr int kFloatWidth = 20;        // the engine's float: N 20.4
inline constexpr int kFloatDecimals = 4;
inline constexpr int kMaxStringSize = 254;

// Where the fixed header keeps its parts, from its first byte.
namespace header {
inline constexpr size_t kVersion = 0;
inline constexpr size_t kYear = 1;  // date of the last update: year - 1900, month, day
inline constexpr size_t kMonth = 2;
inline constexpr size_t kDay = 3;
inline constexpr size_t kRecordCount = 4;    // 32 bits
inline constexpr size_t kHeaderLength = 8;   // 16 bits: offset of the first record
inline constexpr size_t kRecordLength = 10;  // 16 bits: flag byte and fields
inline constexpr size_t kProductionIndex = 28;
inline constexpr size_t kDriver = 29;  // the language-driver byte
// The bytes a table's close writes again: up to the end of the record count.
inline constexpr size_t kStamped = kRecordCount + 4;
}  // namespace header

// Where a field descriptor keeps its parts, from its first byte: levels III+
// to 5, and level 7.
namespace descriptor {
inline constexpr size_t kName = 0;
inline constexpr size_t kNameSize = kMaxFieldName + 1;  // NUL-padded
inline constexpr size_t kType = 11;
inline constexpr size_t kWidth = 16;
inline constexpr size_t kDecimals = 17;  // Clipper and FoxPro: a long text's high width byte
}  // namespace descriptor

namespace level7 {
inline constexpr size_t kNameSize = 32;
inline constexpr size_t kType = 32;
inline constexpr size_t kWidth = 33;
inline constexpr size_t kDecimals = 34;
}  // namespace level7

}  // namespace tts::dbase
